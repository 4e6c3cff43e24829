/*
 * Makes a player's random token, hashes it for storage, compares secrets and parses the bearer
 * header a client sends back. newToken and parseBearer share one format, so a token as issued
 * passes the parser's length and digit checks.
 */
#include "server/tokens.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <stdexcept>

namespace server {

namespace {

constexpr std::size_t kTokenBytes = 32;

bool lowerHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string newToken() {
  unsigned char bytes[kTokenBytes];
  // RAND_bytes returns 1 only on success; any other result would leave the buffer without usable
  // random bytes.
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a token");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(kTokenBytes * 2);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  // A plain memset before return could be optimised away; this call is not.
  OPENSSL_cleanse(bytes, sizeof bytes);
  return out;
}

std::string sha256(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  // The length is given because a digest may contain zero bytes.
  return {reinterpret_cast<const char*>(digest), sizeof digest};
}

bool sameSecret(std::string_view a, std::string_view b) {
  // Sizes are compared first, since CRYPTO_memcmp reads the same number of bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<Credentials> parseBearer(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  header.remove_prefix(kScheme.size());
  const auto dot = header.find('.');
  // At most 18 digits, so the id cannot overflow 64 bits.
  if (dot == std::string_view::npos || dot == 0 || dot > 18) return std::nullopt;
  Credentials out;
  const auto [end, error] = std::from_chars(header.data(), header.data() + dot, out.player);
  if (error != std::errc() || end != header.data() + dot || out.player <= 0) return std::nullopt;
  const std::string_view token = header.substr(dot + 1);
  if (token.size() != kTokenBytes * 2 || !lowerHex(token)) return std::nullopt;
  out.token = std::string(token);
  return out;
}

}  // namespace server
