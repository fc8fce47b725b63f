/*
 * Sorts a swiped word into one outcome and the counts that go with it. Check applies the length
 * rule first and then returns at the first list that holds the word.
 */
#include "crossword/word_check.h"

#include <algorithm>
#include <utility>

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg {

WordCheck::WordCheck(Dictionary dictionary, int minLetters)
    : dictionary_(std::move(dictionary)), minLetters_(minLetters) {}

bool WordCheck::PassesLengthRule(const std::string& word, const CrossBoard& board) const {
  // Counts letters rather than bytes. With minLetters_ at 4, a three-letter word fails even if the
  // board has it, while a two-letter one passes if it does.
  const size_t length = engine::Utf8Length(word);
  if (length < 2) return false;
  if (static_cast<int>(length) >= minLetters_) return true;
  if (length != 2) return false;
  const std::string upper = engine::ToUpperUtf8(word);
  auto same = [&](const Word& w) { return engine::ToUpperUtf8(w.text) == upper; };
  // Found words count too, so a two-letter board word swiped again is a repeat, not too short.
  return std::any_of(board.RemainingWords().begin(), board.RemainingWords().end(), same) ||
         std::any_of(board.FoundWords().begin(), board.FoundWords().end(), same);
}

WordCheck::Result WordCheck::Check(const std::string& word, const CrossBoard& board,
                                   const std::vector<std::string>& foundSecretWords) const {
  if (!PassesLengthRule(word, board)) return {};
  // Board words match as placed (upper case, as the wheel spells them); the dictionary decides the rest.
  if (const Word* w = board.FindRemaining(word)) return {Outcome::boardWord, *w, {.openWords = 1}};
  if (const Word* w = board.FindFound(word)) return {Outcome::repeatedBoardWord, *w, {}};
  if (std::find(foundSecretWords.begin(), foundSecretWords.end(), word) != foundSecretWords.end())
    return {Outcome::repeatedSecretWord, {}, {}};
  // Without a dictionary, words that reach this point are mistakes.
  if (dictionary_ && dictionary_(word)) return {Outcome::secretWord, {}, {.secretWords = 1}};
  return {Outcome::mistake, {}, {.mistakes = 1}};
}

}  // namespace tg
