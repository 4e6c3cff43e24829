// Player tokens: 256 random bits shown once as 64 hex digits; the database keeps their SHA-256.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// 64 lower-case hex digits from the system's random source; throws when it fails.
std::string newToken();
/// SHA-256 of `text`, as 32 raw bytes.
std::string sha256(std::string_view text);
/// Equal bytes, in time that depends only on the length.
bool sameSecret(std::string_view a, std::string_view b);

struct Credentials {
  std::int64_t player = 0;
  std::string token;
};
/// "Bearer 17.<64 hex>"; nullopt for anything else.
std::optional<Credentials> parseBearer(std::string_view header);

}  // namespace server
