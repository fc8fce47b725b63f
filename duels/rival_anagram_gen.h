// The simulated duel rival: it searches the battle word for valid words at random, one candidate a frame,
// and enters some of them at a human pace; its level (a percentage) sets the share it enters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace tg {

class RivalAnagramGen final : public engine::Component {
 public:
  // The words of the base dictionary text ("word:definition" lines); only these are ever found.
  std::unordered_set<std::string> dict;
  std::string sourceWord;
  int min = 2;
  float rivalLevel = 0.1f;
  std::vector<std::string> foundWords;
  std::vector<std::string> waitingWords;
  std::vector<std::string> inputedWords;  // a stack: the last entered at the back
  engine::Event<const std::string&> OnWordFound;
  int playerWordsCount = 0;
  // The player's duel wins, read when the entry routine starts: without any, at most kNoWinCap entries.
  int playerDuelWins = 0;
  static constexpr int kNoWinCap = 5;

  // Validity of a candidate (any case); the hub's dictionary and the always-accepted words by default.
  std::function<bool(const std::string&)> checkWord;

  void Start() override;
  // The dictionary's word parts, from the base dictionary text.
  void LoadDictionary(std::string_view text);

  void SetLevel(int level) { rivalLevel = static_cast<float>(level) * 0.01f; }
  void SetRandomLevel();
  int GetRivalLevel() const { return static_cast<int>(rivalLevel * 100); }
  void SetSourceWord(const std::string& word) { sourceWord = word; }
  void SetWordFound(const std::string& word);
  void SetPlayerWordsCount(int count) { playerWordsCount = count; }

  // Starts the search and the entry routines on the word, lower-cased.
  void FindAnagrams(const std::string& word);
  void Stop();

  // n letters (n uniform in min..length) drawn without replacement from the source word, in draw order.
  std::string GetRandomWord() const;
  // The search's step for a valid candidate: queued once when the dictionary text lists it.
  void OnValidCandidate(const std::string& candidate);
  // One entry attempt on the waiting words; true when a word was entered.
  bool Attempt();
  // Whether an attempt enters its word: the draw `rand` (0..99) against the level, the words ahead of or
  // behind the player and the words still waiting.
  static bool Enters(int rand, int inputed, int playerWords, int waiting, float level);
  static std::string GetWord(std::string_view line);

 private:
  engine::Routine Generate(int minLetters);
  engine::Routine RivalInputWords();
  bool IsValid(const std::string& word) const;
  bool loadedDict_ = false;
};

}  // namespace tg
