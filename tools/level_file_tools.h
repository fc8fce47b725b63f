// Converters and checks of level files: the difficulty order of a set of levels, the level file in that
// order, and the inspections of a level file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/level_record.h"
#include "tools/text_util.h"

namespace tg::tools {

class FreqWords {
 public:
  struct FreqWord {
    std::string word;
    float freq = 0;
    int R = 0;
    int N = 0;
    int doc = 0;
  };
  std::vector<FreqWord> fwords;

  // Loads the list and logs the frequency of the sample words. Malformed lines are reported with the
  // file and line and skipped.
  void Start(const TextAsset& freqs);
  void Load(const TextAsset& freqs);
  float GetFreq(const std::string& word) const;

 private:
  std::unordered_map<std::string, float> first_;  // the first entry of each word
};

class ReadOldCross {
 public:
  struct DWords {
    std::string id;
    float difficult = 0;
    PlayerWordsData wd;
  };
  struct BackJson {
    std::string id;
    int aw = 0;
    int l = 0;
  };
  std::vector<DWords> crosses;
  std::vector<BackJson> bj;
  const FreqWords* fwords = nullptr;

  // The whole conversion: "crosses_newFormat.txt" and "crosses_order_by_difficult.txt". False when an
  // input is malformed (reported) or an output cannot be written.
  bool Start(const TextAsset& wordsTextAsset, const TextAsset& backJson);

  float Difficulty(const PlayerWordsData& wd) const;
  static int CountIntersections(const std::vector<Word>& ww);
  static int CountLetters(const std::vector<Word>& ww);
  static int CountAA(const std::u32string& w);
  static const BackJson* GetInfo(const std::string& id, const std::vector<BackJson>& bbj);
  static std::string Export(PlayerWordsData& wd);
};

// Writes the records in the order of the position list to "SortedRus".
bool ResortByIds(const TextAsset& crosses, const TextAsset& ids);

// Every board word once, sorted, to "rusCrossAllWords". Returns the words.
std::vector<std::string> ReadJsonAndGetAllWords(const TextAsset& crosses);

class RusCrosswordCheck {
 public:
  std::vector<std::string> dict;
  std::vector<std::string> unknownWordsList;
  void SetupDict(const TextAsset& dictAsset);
  // Fills unknownWordsList with the board words the dictionary does not hold.
  void Start(const TextAsset& crosswords, const TextAsset& dictAsset);
};

// Counts the records holding a two-letter word and writes them to "2LettersRus". Returns the count.
int HowManyCrossesWith2LetterWords(const TextAsset& crosses);

// Parses "\r"- or "\n"-separated level records, reporting each line that is not a record with the file
// and line number (1-based) and skipping it.
std::vector<PlayerWordsData> ParseLevels(const TextAsset& file, std::string_view separators,
                                         int* failures = nullptr);

}  // namespace tg::tools
