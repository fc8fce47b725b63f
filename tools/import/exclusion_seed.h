// The hand-kept list of offensive, vulgar and unsuitable words an exclusion list starts from. One entry
// a line: a word ("word"), a prefix ("stem*") or a part of a word ("*part*"); "#" starts a comment.
#pragma once

#include <string>
#include <vector>

#include "tools/level_file_tools.h"

namespace tg::tools {

class ExclusionSeed {
 public:
  // False (and the file and line reported) when an entry is malformed.
  bool Load(const TextAsset& seed);
  bool Matches(const std::string& word) const;
  const std::vector<std::string>& words() const { return words_; }

 private:
  std::vector<std::string> words_, prefixes_, parts_;
};

}  // namespace tg::tools
