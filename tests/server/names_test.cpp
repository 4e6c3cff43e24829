// Display names and the checks made on a body before it is parsed.
#include <gtest/gtest.h>

#include <string>

#include "server/json_guard.h"
#include "server/names.h"
#include "server/tokens.h"

namespace {

// Spaces at the ends are trimmed, the ideographic one included, but invisible or broken characters
// inside are refused and not stripped. The limit of 16 counts characters, not bytes: the 16 kana
// take 48 bytes and pass, while 17 digits fail.
TEST(ServerNames, AreTrimmedAndRefusedForInvisibleOrBadText) {
  struct Case {
    std::string raw;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {"Mika", "Mika"},
      {"  Mika  ", "Mika"},
      {"\u3000みか\u3000", "みか"},
      {"Robert'); DROP TABLE players;--", nullptr},  // 31 characters
      {"'; DROP TABLE x", "'; DROP TABLE x"},        // kept as text: the SQL never sees it
      {"1234567890123456", "1234567890123456"},
      {"12345678901234567", nullptr},
      {"あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそた"},
      {"", nullptr},
      {"   ", nullptr},
      {"\u200B\u200B\u200B", nullptr},
      {"Mi\u200Dka", nullptr},
      {"Mi\u202Eka", nullptr},
      {"Mi\nka", nullptr},
      {"Mi\x7Fka", nullptr},
      {"\xEF\xBB\xBFMika", nullptr},  // byte-order mark
      {"Mi\xC3ka", nullptr},          // broken UTF-8
      {"\xC0\xAF", nullptr},          // overlong
      {"\xED\xA0\x80", nullptr},      // a surrogate
      {"Mi\xE2\x82", nullptr},        // cut short
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by an earlier refusal cannot satisfy the check below.
    std::string why;
    const auto name = server::cleanName(c.raw, &why);
    if (c.expected) {
      ASSERT_TRUE(name) << c.raw << ": " << why;
      EXPECT_EQ(*name, c.expected);
    } else {
      EXPECT_FALSE(name) << c.raw;
      EXPECT_FALSE(why.empty()) << c.raw;
    }
  }
}

TEST(ServerJsonGuard, CountsNestingOutsideStringsAndStopsPastTheLimit) {
  EXPECT_EQ(server::jsonDepth(R"({"a":[1,{"b":2}]})", 8), 3);
  // The brackets sit inside a string and do not count. The escaped quote must not end that string,
  // or the braces after it would be counted.
  EXPECT_EQ(server::jsonDepth(R"({"log":"[[[[[[[[[[\"{{{{"})", 8), 1);
  EXPECT_EQ(server::jsonDepth("", 8), 0);
  // With a limit of 8 the answer is 9, not 100000: counting stops at the first level past the
  // limit, so hostile depth costs little.
  const std::string deep(100000, '[');
  EXPECT_EQ(server::jsonDepth(deep, 8), 9);
}

TEST(ServerTokens, AreFreshHexAndParsedOnlyInTheirOneForm) {
  const std::string a = server::newToken();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, server::newToken());
  const auto parsed = server::parseBearer("Bearer 17." + a);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->player, 17);
  EXPECT_EQ(parsed->token, a);
  // Covers a token one digit short and one too long, a lower-case scheme, an id that is absent,
  // zero, negative or too big for 64 bits, upper-case hex, another scheme and an empty header.
  for (const std::string& bad :
       {"Bearer 17." + a.substr(1), "Bearer 17." + a + "0", "bearer 17." + a, "Bearer ." + a,
        "Bearer 0." + a, "Bearer -3." + a, "Bearer 99999999999999999999." + a,
        "Bearer 17." + std::string(64, 'A'), std::string("Basic abc"), std::string()})
    EXPECT_FALSE(server::parseBearer(bad)) << bad;
  EXPECT_TRUE(server::sameSecret("abc", "abc"));
  EXPECT_FALSE(server::sameSecret("abc", "abd"));
  // A matching prefix is not enough; the lengths must agree too.
  EXPECT_FALSE(server::sameSecret("abc", "abcd"));
}

}  // namespace
