/*
 * Covers the path from word lists to the list of words for a crossword: loading dictionaries,
 * finding anagrams, drawing a base word, choosing words by length, and the controller that ties
 * these together. The fixture owns the lists and the generator while the controller only points at
 * them, so Wire has to run before Gen or Cycle unless the words are given directly. Searches that
 * cannot succeed are tested as well, since they must stop at a limit and log the reason.
 */
#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "engine/text/utf8.h"
#include "tools/dict_list.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_cross.h"
#include "tools/gen_cross_controller.h"
#include "tools/gen_random_word.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

using Controller = GenCrossController;

TEST(GetSortedWords, QuotasTakeTheLastWordsOfALengthThenTopUp) {
  // max 5 over lengths 6, 6, 6, 6, 5, 3: the last three six-letter words, then the 5 and the 3.
  EXPECT_EQ(Controller::GetSortedWords({"aaaaaa", "bbbbbb", "cccccc", "dddddd", "eeeee", "fff"}, 5),
            (std::vector<std::string>{"dddddd", "cccccc", "bbbbbb", "eeeee", "fff"}));
  // Seven-letter words enter only through the top-up, and only when they can fill it.
  std::vector<std::string> sevens = {"aaaaaaa", "bbbbbbb", "ccccccc", "dddddd"};
  EXPECT_EQ(Controller::GetSortedWords(sevens, 4),
            (std::vector<std::string>{"dddddd", "aaaaaaa", "bbbbbbb", "ccccccc"}));
  // After dddddd four places are open but only three seven-letter words exist, so none is taken.
  // With a maximum of 4 there were three places, which they filled exactly.
  EXPECT_EQ(Controller::GetSortedWords(sevens, 5), (std::vector<std::string>{"dddddd"}));
}

class WordListsTest : public ToolsTest {
 protected:
  GenRandomWord words;
  GenAnagramms anagramms;
  GenCross cross;
  // Declared last and therefore destroyed first, before the lists and the generator it points to.
  Controller c;
  // A controller over these base words and this dictionary (one word a line).
  void Wire(const char* baseWords, const char* dict) {
    words.Load(baseWords);
    anagramms.Load(dict);
    c.genRandomWord = &words;
    c.genAnagramms = &anagramms;
    c.genCross = &cross;
  }
};

TEST_F(WordListsTest, AnagramsComeFromTheDictionaryAndNeverExceedSixLetters) {
  GenAnagramms g;
  g.Load("абвгдеж:seven letters\nабв:x\nгде\nвба: y\n");
  DictList exclude;
  // Case and the trailing space differ from the dictionary entry; где must be excluded all the
  // same.
  exclude.Load("гДе \n");
  g.excludeDict = &exclude;
  EXPECT_EQ(g.dict,
            (std::vector<std::string>{"абвгдеж", "абв", "где", "вба"}));  // a line without ":" is a word
  std::vector<std::string> found = g.GenerateAnagrams("абвгдеж", 2, 20000);
  EXPECT_EQ(found.size(), 2u);  // "абв" and "вба"; the seven-letter source and the excluded "где" never
  for (const std::string& w : found) EXPECT_TRUE(w == "абв" || w == "вба") << w;
  // The length is drawn at random, so many draws are needed to test both ends of the range. The
  // source has seven letters, which makes the limit of six matter.
  for (int i = 0; i < 200; ++i) {
    size_t n = g.GetRandomWord(U"абвгдеж", 2).size();
    EXPECT_GE(n, 2u);
    EXPECT_LE(n, 6u);
  }
  EXPECT_TRUE(g.GetRandomWord(U"аб", 3).empty());  // a source shorter than the minimum
}

TEST_F(WordListsTest, DictListComparesLowerCasedAndTrimmed) {
  DictList d;
  d.Load("Кот\n  пёс \n");
  EXPECT_TRUE(d.IsWordInDict("КОТ"));
  EXPECT_TRUE(d.IsWordInDict("пёс"));
  EXPECT_FALSE(d.IsWordInDict("лес"));
  d.addExcludeWords = true;
  // The empty entry between the commas is harmless.
  d.excludeWords = "Лес,,Кит";
  EXPECT_TRUE(d.IsWordInDict("лес "));
  EXPECT_FALSE(d.IsWordInDict("кот"));  // the editor list replaces the asset
}

TEST_F(WordListsTest, BaseWordDrawThatCanNeverSucceedIsBoundedAndReported) {
  Wire("кошка\nмышка\n", "кошка\nмышка\n");
  // Neither base word contains я, so without the limit on draws the search would not end.
  c.needLetter = "я";
  c.maxBaseWordDraws = 50;
  EXPECT_FALSE(c.Gen());
  EXPECT_TRUE(world.Logged("No base word"));
}

TEST_F(WordListsTest, CyclesWithTooFewWordsAreBoundedAndReported) {
  // One word can never reach the minimum of four, so each cycle fails and maxCycles ends the run.
  Wire("кошка\n", "кошка\n");
  c.minWordsInCross = 4;
  c.maxCycles = 5;
  c.iterations = 100;
  EXPECT_FALSE(c.Gen());
  EXPECT_TRUE(world.Logged("кошка: not found"));
  EXPECT_TRUE(world.Logged("No layout after 5 cycles"));
}

TEST_F(WordListsTest, ACycleBuildsThePackCutsTheListAndPutsTheBaseWordFirst) {
  // All six other words can be made from the letters of сорока, so up to seven compete for four
  // places.
  Wire("сорока\n", "сорока\nроса\nкоса\nоса\nсок\nрок\nкора\n");
  c.maxWordsInCross = 4;
  c.minLetters = 3;
  std::optional<std::vector<std::string>> list = c.Cycle();
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(c.baseWord(), "сорока");
  EXPECT_TRUE(world.Logged("LettersPack:сорока"));
  EXPECT_TRUE(world.Logged(std::string(44, '=')));
  ASSERT_GE(list->size(), 3u);
  ASSERT_LE(list->size(), 4u);
  // The cut must not drop the base word.
  EXPECT_TRUE(std::find(list->begin(), list->end(), "сорока") != list->end());
  EXPECT_TRUE(world.Logged("cut words num..."));
}

TEST_F(WordListsTest, ListModeTakesTheGivenWords) {
  // Wire is not called: given words need neither a base word list nor a dictionary.
  c.genCross = &cross;
  c.genFromAnagrams = true;
  // Spaces, the capital letter and the empty entry are cleaned away before the words reach
  // onGenerated.
  c.anagrams = " Сорока, роса,,коса ";
  std::vector<std::string> seen;
  c.onGenerated = [&](const std::vector<std::string>& words) { seen = words; };
  ASSERT_TRUE(c.Gen());
  EXPECT_EQ(seen, (std::vector<std::string>{"сорока", "роса", "коса"}));
  EXPECT_EQ(c.minWordsInCross, 2);
  EXPECT_EQ(c.maxWordsInCross, 4);
  EXPECT_TRUE(world.Logged("added сорока"));
}

TEST_F(WordListsTest, RandomFromArrayDrawsWithoutReplacement) {
  std::vector<std::string> source = {"a", "b", "c", "d"};
  std::vector<std::string> drawn = Controller::GetRandomFromArray(source, 3);
  EXPECT_EQ(drawn.size(), 3u);
  // The source is changed in place: three of its four entries move to the result.
  EXPECT_EQ(source.size(), 1u);
  std::sort(drawn.begin(), drawn.end());
  // unique returns the end of a sorted range only when it holds no duplicates.
  EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end());
}

}  // namespace
}  // namespace tg::tools::testing
