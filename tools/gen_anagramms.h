// Finds the dictionary words that can be spelled from a source word's letters, by random draws.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tg::tools {

class DictList;

class GenAnagramms {
 public:
  bool dictIncludesOnlyWords = false;
  const DictList* excludeDict = nullptr;
  std::vector<std::string> dict;

  // Reads the dictionary text: lines split at "\r" and "\n"; the word before a line's first ":" unless
  // the lines are bare words.
  std::vector<std::string> LoadTXT(std::string_view dictAsset) const;
  void Load(std::string_view dictAsset);

  std::vector<std::string> GenerateAnagrams(const std::string& sourceWord, int minLetters,
                                            int iterations) const;
  // One draw: a length in [min, min(source length, 6)], then that many of the source's letters. Empty
  // when the source is shorter than `min`.
  std::u32string GetRandomWord(const std::u32string& sourceWord, int min) const;
  bool CheckWord(const std::string& word) const;

 private:
  std::unordered_set<std::string> index_;  // the words of `dict`: the same answers as a scan, faster
};

}  // namespace tg::tools
