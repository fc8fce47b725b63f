// The battle words: one word a line of the language's list ("\r" and "\n" both end a line, blank lines
// are dropped, each line taken as written), a word drawn uniformly for every round.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tg {

class BattleWordSource final : public engine::Component {
 public:
  static constexpr const char* kListName = "goodWords6.txt";

  std::vector<std::string> dict;

  static std::vector<std::string> LoadTXT(std::string_view text);
  // A uniformly drawn word; empty when the list is empty.
  std::string GetRandom() const;

  // Reads the list of the hub's game language.
  void Awake() override;
};

}  // namespace tg
