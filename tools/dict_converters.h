// The dictionary converters: each reads its input texts, filters or reshapes the entries and writes one
// file through FileSaver. Inputs are TextAssets so that messages name the file and line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/level_file_tools.h"

namespace tg::tools {

// Runs entries [start, n) in batches of `count`: each batch's text is appended to `file` as one piece,
// "Last:{0}" is logged between batches and "End!" at the end. `step` entries are taken at a time.
// Returns the index the last batch started at (the tool's `start` after the run).
int RunBatches(int n, int start, int count, int step, const std::string& file,
               const std::function<std::string(int)>& process,
               const std::function<void(int)>& afterBatch = {});

// The word of a dictionary line (text before the first ":", or after it for a line that begins with one).
std::string WordOfLine(const std::string& line);
// The definition of a dictionary line from its first ":" on, the colon included (empty without one).
std::string WholeDefinition(const std::string& line);
bool CheckWord(const std::string& word, const std::vector<std::string>& list);
// A tool that needs an output name and has none logs `message` and writes nothing.
bool HasName(const std::string& filename, const char* message = "Назови файл!");

struct DictReader {
  std::string filename;
  int start = 0;
  int count = 2;
  bool Run(const TextAsset& text);  // filename + ".txt"
};
struct DictReaderOnlyNouns {
  int start = 0;
  int count = 2;
  bool Run(const TextAsset& text);  // "englishDictResultOnlyNouns.txt"
  static std::string GetSpanValue(const std::string& source, const std::string& classTag);
};
struct DictReaderCSV {
  int start = 0;
  int count = 2;
  bool Run(const TextAsset& text);  // "englishDictCSVResult.txt"
};
struct DictReaderCSVResult {
  bool Run(const TextAsset& text);  // "englishDictCSVResultClean.txt"
  static std::string GetOnlyNoun(const std::string& text);
};
struct ReadOxfordDict {
  std::vector<std::pair<std::string, std::string>> words;
  std::string numberWord;
  bool Run(const TextAsset& oxfordDict);  // "oxfordNouns.txt"
};
struct DictReaderRusJSON {
  std::string filename;
  bool Run(const TextAsset& text);
};
struct CompareDictRusJSON {
  std::string filename;
  bool Run(const TextAsset& dictAsset, const TextAsset& cleanedJsonAsset);
  static std::string GetPart(int n, const std::string& line);
};
struct ConvertDictToMyFormat {
  std::string filename;
  bool Run(const TextAsset& dictAsset);
};
struct ReplaceDefRus {
  std::string filename;
  bool Run(const TextAsset& myDictAsset, const TextAsset& defAsset);
};
struct RusDefAdderToMyDict {
  std::string filename;
  bool Run(const TextAsset& myDictAsset, const TextAsset& dictAsset);
  // The word a short "см. word" entry refers to; empty when there is none.
  static std::string GetDef(const std::string& line, bool limitLength = true, bool removeDots = true);
};
struct RusDefAdderToMyDict2 {
  std::string filename;
  bool Run(const TextAsset& defAsset, const TextAsset& myDictAsset);
};
struct CleanDictByString {
  std::string filename;
  std::string stringForRemoving;
  bool Run(const TextAsset& dictAsset);  // filename as given
};
struct CompareDicts {
  std::string filename;
  bool Run(const TextAsset& textAsset, const TextAsset& refTextAsset);  // filename + "_Compared.txt"
};
struct FreqDictWork {
  std::string filename;
  int minLettersCount = 6;
  int maxLettersCount = 6;
  struct FreqWord {
    std::string word;
    double freq = 0;
  };
  std::vector<FreqWord> words;
  bool Run(const TextAsset& text);  // filename + ".txt"
};

}  // namespace tg::tools
