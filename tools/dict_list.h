// A word list answering whether a word is in it; the tools use it as an exclusion list.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tg::tools {

class DictList {
 public:
  bool addExcludeWords = false;
  std::string excludeWords;       // extra words separated by ","
  std::vector<std::string> dict;  // the lines of the text asset

  // Loads the asset text: lines split at "\n", empty ones dropped.
  void Load(std::string_view textAsset);
  // Adds one word to the loaded list (the generator adds the base words it has used).
  void Add(const std::string& word);
  bool IsWordInDict(const std::string& word) const;
  std::vector<std::string> GetWordsListFromField() const;

 private:
  std::unordered_set<std::string> normalized_;  // lower-cased, trimmed lines of `dict`
};

}  // namespace tg::tools
