// Hands out random words of a word list (the base words of the crossword generator).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::tools {

class GenRandomWord {
 public:
  std::vector<std::string> dict;

  std::vector<std::string> LoadTXT(std::string_view sixLettersWords) const;
  void Load(std::string_view sixLettersWords) { dict = LoadTXT(sixLettersWords); }
  // A line drawn uniformly; empty when the list is empty.
  std::string GetRandom() const;
};

}  // namespace tg::tools
