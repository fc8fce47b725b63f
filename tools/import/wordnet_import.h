// English nouns from WordNet: the gloss of a word's most frequent common-noun sense as its definition,
// the sense-tagged counts of cntlist as its frequency; word lists tell which spellings are in use.
#pragma once

#include <string>
#include <vector>

#include "tools/import/exclusion_seed.h"
#include "tools/import/lexicon.h"
#include "tools/level_file_tools.h"

namespace tg::tools {

struct WordNetImport {
  TextAsset indexNoun, dataNoun, cntlist;
  std::vector<TextAsset> wordLists;      // a word is kept when every list holds it
  std::vector<TextAsset> validityLists;  // the dictionary also keeps words that any of these holds
  const ExclusionSeed* seed = nullptr;
  int minLength = 3;
  int maxLength = 0;       // 0: no limit
  int boardMaxLength = 6;  // the longest board noun
  double boardMinFreq = 1;

  // False when an input is malformed (reported with the file and line).
  bool Run(Lexicon& out) const;
};

}  // namespace tg::tools
