// What a swiped word is, by the rules of the level: a word of the board, a secret word (a dictionary word
// that is not on the board), a repeat of either, or a mistake. Too short a word is not checked at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "crossword/cross_board.h"
#include "crossword/level_record.h"

namespace tg {

class WordCheck {
 public:
  // Whether the game's dictionaries hold the word (spelt as swiped; the lookup normalises it).
  using Dictionary = std::function<bool(const std::string& word)>;

  enum class Outcome { tooShort, boardWord, secretWord, repeatedBoardWord, repeatedSecretWord, mistake };

  // What the statistics count for a swipe.
  struct Counts {
    int openWords = 0;
    int secretWords = 0;
    int mistakes = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
  };

  struct Result {
    Outcome outcome = Outcome::tooShort;
    Word word;  // the board word of a boardWord or a repeatedBoardWord
    Counts counts;
  };

  // minLetters: the shortest word checked; a shorter word of two letters is checked only when the level
  // has it.
  WordCheck(Dictionary dictionary, int minLetters);

  // In this order: the board's words still to find, those found, the secret words found, the dictionary.
  Result Check(const std::string& word, const CrossBoard& board,
               const std::vector<std::string>& foundSecretWords) const;
  bool PassesLengthRule(const std::string& word, const CrossBoard& board) const;

 private:
  Dictionary dictionary_;
  int minLetters_;
};

}  // namespace tg
