/*
 * Pins the exact text that the format code gives for numbers, durations, dates and enums, and what
 * its parsers take back. The tests are largely tables of input and expected result run through one
 * loop, so a new rule is a new row. Numbers without a format are written in the shortest form that
 * parses back to the same value, and the parsers report bad input as an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/format/date_text.h"
#include "engine/format/enum_names.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/format/time_span.h"

using namespace engine;

namespace fmt_test {
#define FMT_TEST_LANGUAGE_VALUES(X) X(Russian) X(English)
TG_ENUM(Language, FMT_TEST_LANGUAGE_VALUES)
#define FMT_TEST_SOUND_VALUES(X) X(click) X(battleWin, 25) X(swordDraw, 31) X(tictok)
TG_ENUM(Sound, FMT_TEST_SOUND_VALUES)
enum class Plain { a, b, c };
}  // namespace fmt_test

namespace {

using fmt_test::Language;
using fmt_test::Sound;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(FormatTest, PlaceholdersEscapesAndMistakes) {
  // Faulty placeholders are left in the text as they stand, whether the index is too high, the
  // brace stays open or the index is no number. An unknown specifier such as Q is ignored and the
  // argument gets its default text.
  const std::pair<const char*, const char*> cases[] = {
      {"{0} of {1}", "3 of ёж"},
      {"{1}{0}{1}", "ёж3ёж"},
      {"{{0}} is {0}", "{0} is 3"},
      {"{2}/{3}", "True/1.5"},
      {"missing {4}!", "missing {4}!"},
      {"open {0", "open {0"},
      {"stray } and {x}", "stray } and {x}"},
      {"{0,4}|{0,-4}|", "   3|3   |"},
      {"{0:D3} {3:0.00} {0:Q}", "003 1.50 3"},
  };
  for (const auto& [format, expected] : cases)
    EXPECT_EQ(Format(format, 3, "ёж", true, 1.5), expected) << format;
  EXPECT_EQ(Format("no args {0}"), "no args {0}");
}

TEST(FormatTest, ArgumentKinds) {
  std::string s = "str";
  EXPECT_EQ(Format("{0}{1}{2}{3}", s, std::u32string(U"ёж"), U'ё', 'c'), "strёжёc");
  // An enum declared through TG_ENUM prints its name; Plain has no name list and prints its
  // number.
  EXPECT_EQ(Format("PirateGameLevel{0}", Language::English), "PirateGameLevelEnglish");
  EXPECT_EQ(Format("{0}", fmt_test::Plain::c), "2");
  EXPECT_EQ(Format("{0} {1} {2}", 0.1f, -2.5, uint64_t{18446744073709551615u}),
            "0.1 -2.5 18446744073709551615");
  EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(FormatTest, NumberSpecifiers) {
  // Rounding works on the exact binary value: 0.125 is stored exactly and is a tie, while 2.675
  // lies just below one and goes down. A negative value that rounds to zero loses its sign.
  const NumberCase cases[] = {
      {1234567.891, "N0", "1,234,568"},
      {1234567.891, "N2", "1,234,567.89"},
      {-1234.5, "N", "-1,234.50"},
      {0.125, "F2", "0.13"},  // a true tie rounds away from zero
      {0.375, "F2", "0.38"},
      {2.5, "F0", "3"},
      {-9.5, "N0", "-10"},
      {2.675, "F2", "2.67"},  // 2.67499.. in binary
      {99.96, "F1", "100.0"},
      {-0.001, "F2", "0.00"},
      {7, "F0", "7"},
      {0.5, "0.##", "0.5"},
      {3, "0.##", "3"},
      {3.14159, "0.00", "3.14"},
      {1234.5, "#,##0.0", "1,234.5"},
      {0.5, "#.#", ".5"},
      {kInf, "F2", "Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(std::string("{0:") + c.format + "}", c.value), c.expected) << c.value << " " << c.format;
  // D pads the digits and puts the sign in front, so -5 takes four characters; a longer number is
  // not cut.
  EXPECT_EQ(Format("{0:D3}|{1:D2}|{2:N0}|{3:F1}", -5, 123, 1234567, 2), "-005|123|1,234,567|2.0");
  EXPECT_EQ(Format("{0:D2}", 1.5), "1.5");  // D does not suit a fraction: default text
}

TEST(InvariantTest, ShortestRoundTripText) {
  // From 1E+15 on the exponent form is used unless the digits reach the units place: the 17 digits
  // of 12345678901234568 do, those of 1.2345678901234568E+17 stop one short. For float the switch
  // comes at 1E+07.
  const std::pair<double, const char*> doubles[] = {
      {1.5, "1.5"},
      {0.1, "0.1"},
      {1.0, "1"},
      {-0.0, "-0"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {12345678901234568.0, "12345678901234568"},  // plain while the digits need it
      {0.0001, "0.0001"},
      {0.000015, "1.5E-05"},
      {-2.5e-300, "-2.5E-300"},
      {std::nan(""), "NaN"},
      {-kInf, "-Infinity"},
  };
  for (const auto& [value, text] : doubles) {
    EXPECT_EQ(ToString(value), text);
    auto back = ParseDouble(text);
    ASSERT_TRUE(back) << text;
    if (!std::isnan(value)) {
      EXPECT_EQ(*back, value) << text;
    }
  }
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"}, {1e7f, "1E+07"}, {16777216.f, "16777216"}, {3.4028235e38f, "3.4028235E+38"}};
  for (const auto& [value, text] : floats) {
    EXPECT_EQ(ToString(value), text);
    EXPECT_EQ(ParseFloat(text), value) << text;
  }
  EXPECT_EQ(ToString(true) + ToString(false), "TrueFalse");
  EXPECT_EQ(ToString(-42) + ToString(uint16_t{7}), "-427");
}

TEST(InvariantTest, ParseNumbers) {
  // A comma or a point may mark the decimals, but one mark at most, so "1,5.0" is refused. Too
  // large a magnitude gives infinity and too small a one gives 0, both as success.
  const std::pair<const char*, std::optional<double>> doubles[] = {
      {"1,5", 1.5},  {"1.5", 1.5},    {" -2.25 ", -2.25}, {"1e3", 1000.0}, {"+4", 4.0},
      {".5", 0.5},   {"1e400", kInf}, {"-1e400", -kInf},  {"1e-400", 0.0}, {"Infinity", kInf},
      {"1,5.0", {}}, {"1.2.3", {}},   {"abc", {}},        {"", {}},        {"0x10", {}},
      {"1e", {}},    {"inf", kInf},   {"+", {}},          {"1 000", {}},
  };
  for (const auto& [text, value] : doubles) EXPECT_EQ(ParseDouble(text), value) << text;
  EXPECT_EQ(ParseFloat("0,1"), 0.1f);
  EXPECT_EQ(ParseFloat("3.5e39"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));

  // Integers do not clamp: one past either end of the range is refused, as is a fraction or a
  // second sign.
  const std::pair<const char*, std::optional<int>> ints[] = {
      {"42", 42},         {" -7 ", -7},        {"+3", 3},   {"2147483647", 2147483647},
      {"2147483648", {}}, {"-2147483649", {}}, {"1.0", {}}, {"", {}},
      {"12a", {}},        {"+-1", {}},         {"- 1", {}},
  };
  for (const auto& [text, value] : ints) EXPECT_EQ(ParseInt(text), value) << text;
  EXPECT_EQ(ParseLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseLong("9223372036854775808"), std::nullopt);

  const std::pair<const char*, std::optional<bool>> bools[] = {
      {"True", true}, {"false", false}, {" TRUE ", true}, {"yes", {}}, {"1", {}}, {"", {}}};
  for (const auto& [text, value] : bools) EXPECT_EQ(ParseBool(text), value) << text;
}

TEST(TimeSpanTest, CustomFormats) {
  // A backslash makes the next character literal, and C++ doubles it in the source. The hour part
  // wraps at 24: 93784 s is 1 day, 2 h, 3 min and 4 s, so hh gives 02 and the day is lost unless
  // the format asks for it.
  const char* dhm = "d\\D\\:hh\\h\\:mm\\m";
  const NumberCase cases[] = {
      {3725, "ss", "05"},
      {3725, "mm\\:ss", "02:05"},
      {3725, "hh\\:mm\\:ss", "01:02:05"},
      {3725, dhm, "0D:01h:02m"},
      {93784, "hh\\:mm\\:ss", "02:03:04"},
      {93784, dhm, "1D:02h:03m"},
      {90061, dhm, "1D:01h:01m"},
      {59.99, "ss", "59"},        // fractions are cut off
      {-65, "mm\\:ss", "01:05"},  // no sign in a custom format
      {3725, "h' h 'm\" min\"", "1 h 2 min"},
      {86400 * 12 + 5, "dd\\.hh", "12.00"},
      {86400 * 3, "ddd", "003"},
      {3725, "%s", "5"},
      {std::nan(""), "ss", "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTimeSpan(c.value, c.format), c.expected) << c.format;
}

TEST(DateTextTest, RoundTripDropsSeconds) {
  CivilTime t;
  t.year = 2027;
  t.month = 3;
  t.day = 5;
  t.hour = 7;
  t.minute = 4;
  const double seconds = SecondsFromCivil(t);
  EXPECT_EQ(ToDateText(t), "05.03.2027 7:04");
  // The text ends at the minute, so 59.9 s later it is still 7:04, and parsing it returns the
  // start of that minute.
  EXPECT_EQ(ToDateText(seconds + 59.9), "05.03.2027 7:04");
  EXPECT_EQ(ParseDateTextSeconds("05.03.2027 7:04"), seconds);
  auto parsed = ParseDateText("31.12.2026 23:59");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, CivilFromSeconds(SecondsFromCivil(*parsed)));  // weekday filled in
  EXPECT_EQ(ToDateText(*parsed), "31.12.2026 23:59");
}

TEST(DateTextTest, RejectsOtherShapesAndImpossibleDates) {
  // Day and month need two digits and the year four, while the hour may have one or two. 2028 is a
  // leap year and 2027 is not, which decides the two February rows.
  const std::pair<const char*, bool> cases[] = {
      {"29.02.2028 0:00", true},
      {"05.03.2027 07:04", true},
      {"29.02.2027 0:00", false},
      {"31.04.2027 1:00", false},
      {"5.03.2027 7:04", false},
      {"05.03.27 7:04", false},
      {"05.03.2027 24:00", false},
      {"05.03.2027 7:4", false},
      {"05.03.2027 7:60", false},
      {" 05.03.2027 7:04", false},
      {"05.03.2027 7:04 ", false},
      {"05/03/2027 7:04", false},
      {"", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(ParseDateText(text).has_value(), ok) << text;
}

TEST(EnumNamesTest, OneListGivesNamesValuesAndCount) {
  EXPECT_STREQ(ToString(Sound::swordDraw), "swordDraw");
  EXPECT_EQ(static_cast<int>(Sound::battleWin), 25);
  // A name without a number follows its predecessor, so tictok after swordDraw (31) becomes 32.
  EXPECT_EQ(static_cast<int>(Sound::tictok), 32);
  EXPECT_EQ(Parse<Sound>("battleWin"), Sound::battleWin);
  EXPECT_EQ(Parse<Sound>("BattleWin"), std::nullopt);
  EXPECT_EQ(Parse<Sound>(""), std::nullopt);
  // A number outside the list gives an empty string, not a null pointer, so callers can build text
  // from it.
  EXPECT_STREQ(ToString(static_cast<Sound>(99)), "");
  static_assert(EnumCount<Sound>() == 4 && EnumCount<Language>() == 2);
  std::vector<std::string> names;
  for (const auto& entry : EnumEntries<Sound>()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"click", "battleWin", "swordDraw", "tictok"}));
}

}  // namespace
