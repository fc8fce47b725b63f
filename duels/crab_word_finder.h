// The computer rival's word finder: it draws candidate words from the battle word's letters, one a frame,
// keeps those of the base dictionary, and enters some of them at a human pace, the share set by its level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace tg {

class DictionaryManager;

class CrabWordFinder final : public engine::Component {
 public:
  const DictionaryManager* dictionary = nullptr;  // none: the hub's
  std::string sourceWord;                         // lower case
  int min = 2;
  float rivalLevel = 0.1f;
  std::vector<std::string> foundWords;
  std::vector<std::string> waitingWords;
  std::vector<std::string> inputedWords;
  int playerWordsCount = 0;
  // Each word the rival enters, lower case.
  engine::Event<const std::string&> OnWordFound;

  void SetLevel(int level) { rivalLevel = static_cast<float>(level) * 0.01f; }
  int GetRivalLevel() const { return static_cast<int>(rivalLevel * 100); }
  // Starts the search and the entry of the word, lower-cased; words shorter than the service settings'
  // minLettersInput are not drawn.
  void FindAnagrams(const std::string& word);
  void Stop() { StopAllRoutines(); }

  // n letters drawn without replacement, n uniform in [min, length].
  std::string GetRandomWord() const;
  // Whether an attempt enters its word: the draw `rand` (0..99) against the level, the words behind or
  // ahead of the player and the words still waiting.
  static bool Enters(int rand, int inputed, int playerWords, int waiting, float level);
  // One attempt: a word of waitingWords taken out and maybe entered.
  void Attempt(bool neverWon);

 private:
  engine::Routine Generate(int minLetters);
  engine::Routine RivalInputWords();
  const DictionaryManager* Dictionary() const;
};

}  // namespace tg
