// The checks a shipped level file must pass: records parse, each board is one connected crossword whose
// letter runs are exactly its words, every word is a dictionary word that no exclusion list holds, and
// the order of levels is playable (no base word twice in a row, easy levels first).
#pragma once

#include <string>
#include <vector>

#include "tools/level_file_tools.h"

namespace tg::tools {

struct LevelCheckOptions {
  std::u32string alphabet;  // letters a board word may use
  int minWordLength = 3;
  int minLevels = 0;
  int easyLevels = 0;  // the first levels that must be small
  int easyMaxWords = 4;
  int easyMaxLength = 5;
};

struct LevelCheckReport {
  int levels = 0;
  std::vector<std::string> problems;  // one line each, naming the file and line
  bool ok() const { return problems.empty(); }
};

LevelCheckReport CheckLevels(const TextAsset& levels, const TextAsset& dict, const TextAsset& excludeDict,
                             const LevelCheckOptions& options);

// The problems of one board alone (empty when it is sound).
std::vector<std::string> CheckBoard(const PlayerWordsData& level);

}  // namespace tg::tools
