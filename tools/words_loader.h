// The developers' readers of crossword content: the level file by position, word or id, the difficulty
// order list, and the anagram-group list that the older generator takes its word groups from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/level_record.h"

namespace tg::tools {

class WordsLoader {
 public:
  static constexpr const char* kOrderAsset = "crosses_order_by_difficult";

  std::string wordsTextAsset;      // level records, one a line
  std::string anagrammsTextAsset;  // groups, one a line: the title word, then the words it spells
  std::string orderTextAsset;      // level ids, easiest first, separated by ","
  std::string loadWords;
  std::string loadAnagramm;
  std::vector<std::string> titleWords;
  int loadedGroups = 0;

  // The resource folder of a language code: "words_rus", "words_american", else "".
  static std::string GetFolderByGameLanguage(const std::string& language);

  std::vector<std::string> OrderList() const;
  // The id at that position of the order list; "0" past its end.
  std::string GetRealID(int orderedId) const;
  // The position of the id in the order list; 0 when it is not listed.
  int GetOrderID(const std::string& id) const;
  // The id after (next) or before the given one; the id itself when it is not listed or has no
  // neighbour that way.
  std::string GetNear(const std::string& currentId, bool next) const;

  // -1: the first record holding the word `loadWords`; 0 and up: the record of that position of the
  // order list (position 0 past the number of records); none otherwise.
  std::optional<PlayerWordsData> LoadWords(int getByID);
  // The first record of that id.
  std::optional<PlayerWordsData> LoadWords(const std::string& getByID);

  void LoadTitleWords();
  // The group of the title word `loadAnagramm`, upper-cased, without repeats, title word first.
  std::optional<std::vector<std::string>> LoadAnagramms() const;

 private:
  std::vector<PlayerWordsData> Records();
  static std::vector<std::string> GroupWords(const std::string& entry);
};

// The level file drawn for a developer: one level of the order list on a grid of its own size.
class CrosswordLoader {
 public:
  WordsLoader* loader = nullptr;
  int currentID = 0;
  std::string maxWord;
  std::vector<Word> wordsList;
  WordPosition currentShift;

  struct Bounds {
    int xMin = 0, yMin = 0, width = 0, height = 0;
  };
  static Bounds CalcBounds(const std::vector<Word>& words);

  // Loads the level at currentID; false when there is none.
  bool Load();
  bool NextButton();
  bool PrevButton();
  // The grid as text rows ("." for an empty cell).
  std::string View() const;

  void FillGrid(int sizeX, int sizeY);
  void WriteWord(const Word& word);

 private:
  int columns_ = 0;
  std::vector<std::u32string> rows_;
};

}  // namespace tg::tools
