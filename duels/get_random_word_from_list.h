// The duel word lists of the game language: battle words of simulated duels (a fixed sequence of start
// words for the first duels of a language, then random words of the main list) and the word a player
// proposes when joining a real-duel room. Each non-empty line of a list is one entry, as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "engine/scene/component.h"

namespace tg {

class GetRandomWordFromList final : public engine::Component {
 public:
  // The lists' texts; any may be missing.
  std::optional<std::string> rusStartText, engStartText, rusText, engText, rusExclude, engExclude;
  std::vector<std::string> dict;            // the main list in use, after exclusion
  std::vector<std::string> startTextWords;  // the start words in use

  static constexpr const char* kListName = "goodWords6.txt";

  // Takes the shipped main lists for the texts not given, then reads the game language's.
  void Awake() override;
  void TakeShippedLists();
  // Reads the lists of `language` (the game language when the component wakes).
  void Load(GameLanguage language);

  std::string GetRandom() const;
  bool CanUseStartWords(int id) const;
  std::string GetStartWord(int id) const;
  std::string GetWordById(int id) const;
  void LoadStartTextWords(GameLanguage language);

  // Split at every "\r" and "\n", empty pieces dropped, each taken exactly as written.
  static std::vector<std::string> LoadTXT(std::string_view text);
  // The entries of dict not in excluded (exact match), in order.
  static std::vector<std::string> Clear(const std::vector<std::string>& dict,
                                        const std::vector<std::string>& excluded);

 private:
  bool loaded_ = false;
};

}  // namespace tg
