#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "crossword/word_set.h"

namespace tg {
namespace {

TEST(WordSetTest, HoldsEachWordOnceAndNothingElse) {
  // Enough words that slots collide and probes run on past the slots they start from.
  std::vector<std::string> owned;
  for (int i = 0; i < 500; ++i) owned.push_back("w" + std::to_string(i));
  std::vector<std::string_view> words(owned.begin(), owned.end());
  for (std::string_view w : {"кот", "кот", "", "собака", "a", "ab"}) words.push_back(w);
  const WordSet set(words);
  EXPECT_EQ(set.size(), 500u + 4);  // a duplicate and the empty word are not kept

  struct Case {
    std::string_view word;
    bool member;
  };
  const Case cases[] = {
      {"кот", true}, {"собака", true}, {"a", true},     {"ab", true},   {"w0", true},    {"w499", true},
      {"", false},   {"ко", false},    {"кота", false}, {"abc", false}, {"w500", false}, {"W1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(set.contains(c.word), c.member) << c.word;
  EXPECT_FALSE(WordSet().contains("кот"));
  EXPECT_TRUE(WordSet().empty());
}

}  // namespace
}  // namespace tg
