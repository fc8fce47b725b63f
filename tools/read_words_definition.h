// Logs the definitions of the words a generation cycle chose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tg::tools {

class ReadWordsDefinition {
 public:
  struct WordDict {
    std::string word;
    std::string definition;
  };
  std::vector<WordDict> dict;

  // Lines split at "\n" and at ":" (empty parts dropped): the first part and the second; a line without a
  // ":" has no definition and is left out.
  void Load(std::string_view dictAsset);
  void OnGenerated(const std::vector<std::string>& words) const;
};

}  // namespace tg::tools
