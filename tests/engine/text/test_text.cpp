/*
 * Pins down the text helpers: UTF-8 conversion, letter case, trimming, splitting, replacing,
 * joining and searching. Most take UTF-8 strings, and several are also tried on UTF-32 ones, where
 * one element is one code point. Tables of cases hold input and expected output side by side.
 * Malformed input has two outcomes: conversion and case mapping turn it into replacement
 * characters, while trimming leaves the bytes alone.
 */
#include <gtest/gtest.h>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

using namespace engine;

namespace {

using Pieces = std::vector<std::string>;

// Length counts code points, not bytes: the mixed Cyrillic case has 7 points in 13 bytes.
TEST(Utf8Test, RoundTripsAndCountsCodePoints) {
  struct Case {
    std::string utf8;
    std::u32string points;
  };
  const Case cases[] = {
      {"", U""},
      {"word", U"word"},
      {"Ёлка ёж", U"\u0401\u043B\u043A\u0430 \u0451\u0436"},
      {"\u00E9\u20AC\U0001F41F", U"\u00E9\u20AC\U0001F41F"},  // 2-, 3- and 4-byte sequences
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToU32(c.utf8), c.points) << c.utf8;
    EXPECT_EQ(U32ToUtf8(c.points), c.utf8);
    EXPECT_EQ(Utf8Length(c.utf8), c.points.size()) << c.utf8;
  }
}

// A truncated sequence collapses into one replacement as far as its bytes could begin a valid
// character: E2 82 gives one. In E0 80 80 the second byte can never follow E0, so each byte is
// replaced by itself. Decoding then resumes at once, which keeps the `z` or a valid letter after
// the damage.
TEST(Utf8Test, MalformedBytesBecomeOneReplacementPerInvalidSubpart) {
  constexpr char32_t R = kReplacementChar;
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string points;
  };
  const Case cases[] = {
      {"stray continuation", "a\x80z", {U'a', R, U'z'}},
      {"invalid lead", "\xFF", {R}},
      {"truncated at end", "a\xD0", {U'a', R}},
      {"truncated before ASCII", "\xE2\x82z", {R, U'z'}},
      {"overlong", "\xC0\xAF", {R, R}},
      {"overlong three-byte", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"valid after invalid", "\xFF\xD0\x81", {R, U'\u0401'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToU32(c.bytes), c.points) << c.name;
    EXPECT_EQ(Utf8Length(c.bytes), c.points.size()) << c.name;
  }
  // The encoder guards the other direction: a surrogate and a value above U+10FFFF each become one
  // replacement character.
  EXPECT_EQ(U32ToUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\uFFFD\uFFFD");
}

TEST(LetterCaseTest, MixedLatinAndCyrillicText) {
  // Mapping is one code point to one, so ß, whose capital form would be two letters, stays. × and
  // ÷ sit among the accented letters in Latin-1 but have no case.
  EXPECT_EQ(ToUpperUtf8("ёлка, Ёж and straße: àÿ ×÷ 42"), "ЁЛКА, ЁЖ AND STRAßE: ÀŸ ×÷ 42");
  EXPECT_EQ(ToLowerUtf8("ЁЛКА, Ёж AND ÀŸ Ђ Ї Џ İ"), "ёлка, ёж and àÿ ђ ї џ i");
  EXPECT_EQ(ToUpper(U"ёжик щука"), U"ЁЖИК ЩУКА");
  // Extended letters mostly pair with their neighbour, but Ӏ (U+04C0) pairs with U+04CF, so a
  // plain "add one" rule would fail on it.
  EXPECT_EQ(ToLowerUtf8("Ĺ Ŋ Ź Ѣ Ӂ Ӑ Ӏ"), "ĺ ŋ ź ѣ ӂ ӑ ӏ");
  EXPECT_EQ(ToUpperUtf8("a\xFF"), "A\uFFFD");
}

TEST(LetterCaseTest, WholeBasicCyrillicBlockPairsUp) {
  for (char32_t upper = 0x0400; upper <= 0x042F; ++upper) {
    // The block has two distances: U+0401 pairs with U+0451, 0x50 further, while U+0410 pairs with
    // U+0430, 0x20 further.
    char32_t lower = upper < 0x0410 ? upper + 0x50 : upper + 0x20;
    EXPECT_EQ(ToLower(upper), lower) << static_cast<uint32_t>(upper);
    EXPECT_EQ(ToUpper(lower), upper) << static_cast<uint32_t>(lower);
    EXPECT_EQ(ToUpper(upper), upper);
    EXPECT_EQ(ToLower(lower), lower);
  }
}

// The zero-width space and the byte order mark are trimmed as well, though Unicode does not class
// them as white space. Spaces between words stay.
TEST(StringsTest, TrimRemovesUnicodeWhiteSpace) {
  const std::pair<std::string, std::string> cases[] = {
      {"\u00A0 word\u3000", "word"}, {"\uFEFF\u2003two words\u200B\r\n", "two words"}, {" \t ", ""}, {"", ""},
      {"\xFF x", "\xFF x"},  // a malformed byte is not white space and is kept as it is
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Trim(in), out) << in;
  EXPECT_EQ(Trim(U"\u00A0ёж\u2003"), U"ёж");
  EXPECT_EQ(Trim(U"\u00A0 "), U"");
}

// Lines are not trimmed: a line holding one space is not empty and is kept.
TEST(StringsTest, SplitLinesDropsEmptyPiecesOfAnyLineEnd) {
  const std::pair<std::string, Pieces> cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\nword\r\n\r\n", {"word"}},
      {"one line", {"one line"}},
      {"", {}},
      {" \n", {" "}},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SplitLines(in), out) << in;
}

TEST(StringsTest, SplitKeepsOrDropsEmptyPieces) {
  // A separator at the end leaves an empty last piece, and an empty input is one empty piece
  // unless empties are removed.
  EXPECT_EQ(Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(Split("a,,b,", ',', SplitOptions::removeEmpty), (Pieces{"a", "b"}));
  EXPECT_EQ(Split("", ','), (Pieces{""}));
  EXPECT_EQ(Split("", ',', SplitOptions::removeEmpty), (Pieces{}));
  EXPECT_EQ(Split("w=a>>>b>>>", ">>>"), (Pieces{"w=a", "b", ""}));
  EXPECT_EQ(Split("ёж—ёлка", "—"), (Pieces{"ёж", "ёлка"}));
  // An empty separator matches nowhere, so the text comes back whole.
  EXPECT_EQ(Split("abc", ""), (Pieces{"abc"}));
  // SplitAny takes each character of its second argument as a separator of its own, where Split
  // matches the whole string.
  EXPECT_EQ(SplitAny("a,b\nc,,\n", "\n,", SplitOptions::removeEmpty), (Pieces{"a", "b", "c"}));
}

TEST(StringsTest, ReplaceJoinAndSearch) {
  EXPECT_EQ(Replace("ёлка и ёж", "ё", "е"), "елка и еж");
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");  // left to right, no rescan
  // An empty pattern changes nothing, instead of matching between all letters.
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Replace(U"ёлка", U"ё", U"е"), U"елка");
  EXPECT_EQ(Join(Pieces{"a", "b", "c"}, ", "), "a, b, c");
  EXPECT_EQ(Join(Pieces{}, ","), "");
  EXPECT_EQ(Join(std::vector<std::u32string>{U"ё", U"ж"}, U"-"), U"ё-ж");
  EXPECT_TRUE(Contains(U"рыба", U'ы'));
  EXPECT_FALSE(Contains(U"рыба", U'ё'));
  EXPECT_TRUE(StartsWith(U"рыба", U"ры") && EndsWith("рыба", "ба") && Contains("рыба", "ыб"));
}

}  // namespace
