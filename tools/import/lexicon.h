// What an importer makes of a language's lexical data, and the files it writes from it: the dictionary
// ("word:definition"), the exclusion list, the board nouns, and two frequency lists (the "&" form the
// difficulty order reads and the "rank freq word noun" form the six-letter word tool reads).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tg::tools {

struct LexiconEntry {
  std::string definition;
  double freq = 0;
  bool common = false;     // may stand on a board
  bool offensive = false;  // goes to the exclusion list, never to the dictionary
};

struct Lexicon {
  std::map<std::string, LexiconEntry> entries;  // by word, sorted
  std::vector<std::string> extraExcluded;       // seed words that are not entries
  // Writes dict.txt, excludeDict.txt, additionalDict.txt (empty), common.txt, freqWords.txt and
  // freqNouns.txt through FileSaver. False when one cannot be written.
  bool Write() const;
};

}  // namespace tg::tools
