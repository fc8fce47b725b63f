/*
 * Pins down CleanName by example: markup, control characters and surplus blanks go, and length is
 * limited in letters. An empty optional means the bytes were not UTF-8, while a name with nothing
 * left, such as "<>", gives an empty string.
 */
#include <gtest/gtest.h>

#include "server/name_cleaner.h"

namespace tg::server {
namespace {

TEST(NameCleanerTest, KeepsLettersAndDropsMarkupControlsAndExtraBlanks) {
  struct Case {
    const char* raw;
    const char* clean;
  } cases[] = {
      {"Marina", "Marina"},
      {"Ёжик Петя", "Ёжик Петя"},
      {"<color=red>Boss</color>", "Boss"},
      {"<b><size=90>HUGE", "HUGE"},
      {"a < b > c", "a c"},  // tag-shaped, so it goes
      {"1 > 0 < 2", "1 0 2"},
      {"tab\there\nnewline", "tab here newline"},
      {"  padded  ", "padded"},
      {"bell\x07\x1b[31m", "bell[31m"},
      {"rtl\xe2\x80\xae"
       "evil",
       "rtlevil"},                             // U+202E, right-to-left override
      {"zero\xe2\x80\x8bwidth", "zerowidth"},  // U+200B
      {"c1\xc2\x85line", "c1line"},            // U+0085
      {"<>", ""},
  };
  for (const auto& c : cases) {
    auto clean = CleanName(c.raw);
    ASSERT_TRUE(clean) << c.raw;
    EXPECT_EQ(*clean, c.clean) << c.raw;
  }
}

TEST(NameCleanerTest, BoundsTheLengthInLettersNotBytes) {
  // 27 letters go in and 24 come out, which is 48 bytes in UTF-8.
  EXPECT_EQ(*CleanName("абвгдеёжзийклмнопрстуфхцчшщ"), "абвгдеёжзийклмнопрстуфхц");
  EXPECT_EQ(*CleanName("abcdef ghij", 7), "abcdef");  // no blank left at the cut
}

TEST(NameCleanerTest, RefusesTextThatIsNotUtf8) {
  // In turn: an impossible byte, a cut-off sequence, an overlong form, a surrogate and a value
  // above U+10FFFF.
  for (const char* raw : {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    EXPECT_FALSE(CleanName(raw)) << raw;
  }
}

}  // namespace
}  // namespace tg::server
