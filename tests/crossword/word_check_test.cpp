// The check of a swiped word on plain objects: a small board, a dictionary of a few words and the secret
// words found so far.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "crossword/cross_board.h"
#include "crossword/word_check.h"

namespace tg {
namespace {

using Outcome = WordCheck::Outcome;

TEST(WordCheck, EachSwipeHasItsOutcomeAndCounts) {
  //   T O T    TOT and TO to find, TE found.
  //   O   E
  CrossBoard board;
  board.Load({Word("TOT", 0, 0, Direction::horizontal), Word("TO", 0, 0, Direction::vertical),
              Word("TE", 2, 0, Direction::vertical)},
             [](const std::string& text) { return text == "TE"; });
  const std::vector<std::string> foundSecret = {"TOE"};
  const std::set<std::string> dictionary = {"TOT", "TOE", "OTTO", "OT", "ET", "ЁЖ"};

  struct Case {
    const char* swipe;
    Outcome outcome;
    const char* word;  // the board word it names, or none
    int openWords, secretWords, mistakes;
    bool asked;  // whether the dictionary is asked
    int minLetters = 3;
  };
  const Case cases[] = {
      {"TOT", Outcome::boardWord, "TOT", 1, 0, 0, false},  // in the dictionary too: the board comes first
      {"TO", Outcome::boardWord, "TO", 1, 0, 0, false},    // two letters count when the level has them
      {"TE", Outcome::repeatedBoardWord, "TE", 0, 0, 0, false},
      {"OTTO", Outcome::secretWord, nullptr, 0, 1, 0, true},
      {"TOE", Outcome::repeatedSecretWord, nullptr, 0, 0, 0, false},
      {"OTE", Outcome::mistake, nullptr, 0, 0, 1, true},
      {"OT", Outcome::tooShort, nullptr, 0, 0, 0, false},  // a two-letter word of the dictionary only
      {"ЁЖ", Outcome::tooShort, nullptr, 0, 0, 0, false},  // letters, not bytes
      {"T", Outcome::tooShort, nullptr, 0, 0, 0, false},
      {"", Outcome::tooShort, nullptr, 0, 0, 0, false},
      // Upper-cased for the length rule only: the board holds "TO", the dictionary is asked for "to".
      {"to", Outcome::mistake, nullptr, 0, 0, 1, true},
      {"TOT", Outcome::tooShort, nullptr, 0, 0, 0, false, 4},  // a board word under the minimum
      {"OT", Outcome::secretWord, nullptr, 0, 1, 0, true, 2},
      {"TE", Outcome::repeatedBoardWord, "TE", 0, 0, 0, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.swipe) + " with at least " + std::to_string(c.minLetters));
    std::vector<std::string> asked;
    const WordCheck check(
        [&](const std::string& word) {
          asked.push_back(word);
          return dictionary.count(word) > 0;
        },
        c.minLetters);
    const WordCheck::Result result = check.Check(c.swipe, board, foundSecret);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.word.text, c.word ? c.word : "");
    EXPECT_EQ(result.counts.openWords, c.openWords);
    EXPECT_EQ(result.counts.secretWords, c.secretWords);
    EXPECT_EQ(result.counts.mistakes, c.mistakes);
    EXPECT_EQ(asked, c.asked ? std::vector<std::string>{c.swipe} : std::vector<std::string>{});
  }
}

// The same rules on Russian words, whose letters take two bytes each: lengths count letters, and Ё is a
// letter of its own on the board (the dictionary's е/ё rule is the dictionary's).
TEST(WordCheck, RussianWordsFollowTheSameRulesLetterByLetter) {
  CrossBoard board;
  board.Load({Word("ЁЛКА", 0, 0, Direction::horizontal), Word("ЁЖ", 0, 0, Direction::vertical)});
  const std::set<std::string> dictionary = {"ЁЛКА", "КЛАД", "ЛАК", "ДА"};
  struct Case {
    const char* swipe;
    Outcome outcome;
    int minLetters;
  };
  const Case cases[] = {
      {"ЁЛКА", Outcome::boardWord, 3}, {"ЁЖ", Outcome::boardWord, 3},    {"ЕЛКА", Outcome::mistake, 3},
      {"ЛАК", Outcome::secretWord, 3}, {"ДА", Outcome::tooShort, 3},     {"ДА", Outcome::secretWord, 2},
      {"КЛАД", Outcome::tooShort, 5},  {"КЛАД", Outcome::secretWord, 4}, {"АЛК", Outcome::mistake, 3},
      {"ЁЛКА", Outcome::tooShort, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.swipe) + " with at least " + std::to_string(c.minLetters));
    const WordCheck check([&](const std::string& word) { return dictionary.count(word) > 0; }, c.minLetters);
    EXPECT_EQ(check.Check(c.swipe, board, {}).outcome, c.outcome);
  }
}

TEST(WordCheck, TheBoardWordItNamesStandsAtBoardCoordinates) {
  CrossBoard board;
  board.Load({Word("CAT", 3, 5, Direction::horizontal), Word("AT", 4, 5, Direction::vertical)});
  const WordCheck check([](const std::string&) { return true; }, 3);
  const WordCheck::Result found = check.Check("AT", board, {});
  ASSERT_EQ(found.outcome, Outcome::boardWord);
  EXPECT_EQ(found.word.wordPosition.x, 1);
  EXPECT_EQ(found.word.wordPosition.y, 0);
  EXPECT_EQ(found.word.wordPosition.direction, Direction::vertical);
}

}  // namespace
}  // namespace tg
