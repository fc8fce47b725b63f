// One generation cycle of the crossword generator: a letter pack from a base word, the words it spells,
// the cut to the wanted number of words, then the layout search.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/dict_list.h"

namespace tg::tools {

class GenAnagramms;
class GenCross;
class GenRandomWord;

class GenCrossController {
 public:
  // Extra letters of the Russian packs: the alphabet without "ё" and "з".
  static constexpr const char* kRussianLetters = "абвгдежийклмнопрстуфхцчшщъыьэюя";
  static constexpr const char* kEnglishLetters = "abcdefghijklmnopqrstuvwxyz";

  int minWordsInCross = 3;
  int maxWordsInCross = 3;
  int minLetters = 2;
  int iterations = 10000;
  std::string needLetter;
  bool genFromWord = false;
  std::string checkWord;
  bool genFromAnagrams = false;
  std::string anagrams;
  bool disableSortWordsByLenght = true;
  DictList excludeDict;
  std::string extraLetters = kRussianLetters;
  // Most base-word draws of one cycle and most cycles of one `Gen` before the run gives up.
  int maxBaseWordDraws = 100000;
  int maxCycles = 2000;

  GenAnagramms* genAnagramms = nullptr;
  GenRandomWord* genRandomWord = nullptr;
  GenCross* genCross = nullptr;

  std::function<void(const std::vector<std::string>&)> onGenerated;

  // Cycles until a layout is found; false (reported) when the cycles or the base-word draws run out.
  bool Gen();
  // The word list of one cycle (steps up to the layout search); empty when too few words were found,
  // none when no base word can be drawn.
  std::optional<std::vector<std::string>> Cycle();

  std::vector<std::string> GetAnagramListFromField() const;
  static std::vector<std::string> GetRandomFromArray(std::vector<std::string>& array, int needCount);
  static std::vector<std::string> GetSortedWords(const std::vector<std::string>& words, int max);

  // The base word of the last cycle.
  const std::string& baseWord() const { return baseWord_; }

 private:
  std::optional<std::string> DrawBaseWord();
  std::string baseWord_;
};

}  // namespace tg::tools
