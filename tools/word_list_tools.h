// The word-list tools of the minigames and the duels: the pirate level list, the duel word
// lists "rangeWords6"/"goodWords6", the n-letter word lists, and the drag-word lists. Each writes with
// FileSaver; the tools' scenes become sub-commands of tideglass-tools (tools/tool_commands.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tools/text_util.h"

namespace tg::tools {

class GenAnagramms;
class GenRandomWord;

// The pirate minigame's level list: one line a level, each word followed by ",", each line by "\n".
std::string PirateLevelList(const std::vector<std::vector<std::string>>& levels);
// The sum of the lengths (in letters) of the found words longer than two letters that differ from `word`.
int CountLettersOfAnagrams(const std::vector<std::string>& anagrams, const std::string& word);

// The duel word list as the duel screen reads it: entries split at every "\r" and "\n", empty ones dropped,
// each taken as written.
class DuelWordList {
 public:
  std::vector<std::string> dict;
  void Load(std::string_view text);
  // Entry `id`; empty past the end (the caller stops there).
  std::string GetWordById(int id) const;
  int Count() const { return static_cast<int>(dict.size()); }
};

// Source words drawn from `randomWord`, each once; a word with more than four anagrams of three letters
// or more makes a level (its anagrams longest first, the source in front unless among them). The Space
// key of the tool scene becomes `maxLevels` (0: no limit); the routine also stops after `maxDraws` draws
// in a row that bring no new word, and at once when every word of the list has been drawn.
class SharkLevelsGen {
 public:
  std::string filename;
  GenAnagramms* genAnagramms = nullptr;
  GenRandomWord* randomWord = nullptr;
  int interations = 1000;
  int maxLevels = 0;
  int maxDraws = 10000;
  // False (and nothing written) with an empty file name.
  bool Run();
  std::vector<std::vector<std::string>> levels;
};

// Level records (JSON, separated by "\r", "\n" or "\r\n") read from the last to the first, one pirate
// level each of the record's words in order.
class GenLevelsFromCrossJson {
 public:
  std::string fileName;
  bool Run(const TextAsset& jsonFile);
  std::vector<std::vector<std::string>> levels;
};

struct WordPoints {
  std::string word;
  int points = 0;
};

// Every word of a one-word-a-line list with the letters of its anagrams as points; written to
// "rangeWords6" lowest first, "{word} {points}\n" each.
class GetRangeWordsForCrabGames {
 public:
  GenAnagramms* anagramGen = nullptr;
  int minLetters = 3;
  int iterations = 10000;
  std::string fileName = "rangeWords6";
  std::vector<WordPoints> wordPoints;
  void Load(std::string_view wordsText);
  bool Run();
};

// Goes through the duel word list from `currentId` and appends every word whose points reach
// `threshold` to `fileName`; it stops after the last word, and skips the words the file holds already,
// so a rerun adds nothing twice.
class FilterWordsForCrabGame {
 public:
  std::string fileName = "goodWords6.txt";
  const DuelWordList* getRandomWordFromList = nullptr;
  GenAnagramms* anagramGen = nullptr;
  int minLetters = 4;
  int threshold = 30;
  int currentId = 0;
  int iterations = 10000;
  // The verdict of one word: "good" when its points reach the threshold.
  bool IsGood(int points) const { return points >= threshold; }
  // One word of the list (the routine's frame): false once past the end.
  bool Step();
  bool Run();
  int appended = 0;
  bool failed = false;

 private:
  bool loadedExisting_ = false;
  std::unordered_set<std::string> existing_;  // the entries of the output file
};

// The dictionary words of letterCountMin..letterCountMax letters, to "{0}_{1}-{2}_letterWords.txt".
class GetAll6LetterWords {
 public:
  std::string fileName;
  int letterCountMin = 6;
  int letterCountMax = 6;
  bool onlyWords = false;
  bool appendToExist = false;
  std::string OutputName() const;
  bool Run(const TextAsset& text);
};

// The drag-word list of a language: words of the dictionary (or of a candidate list, each checked
// against the dictionary), minLetters..maxLetters long, never of one repeated letter, never excluded,
// each once, `count` of them in a seeded random order after the tutorial word (entry 1, never shown).
// One word a line, "\n" after each.
class DragWordsGen {
 public:
  std::string fileName = "dragWords.txt";
  std::string tutorWord;
  int minLetters = 4;
  int maxLetters = 5;
  int count = 300;
  std::vector<std::string> words;
  bool Run(const TextAsset& dict, const TextAsset& candidates, const TextAsset& exclude);
};

// A dictionary word is its line's text before the first ":" (the whole line without one).
std::string DictLineWord(std::string_view line);

// The generated minigame lists checked against the dictionary: every pirate level's words in the
// dictionary, at least `minLength` letters and spelled from the letters of its first word; every
// drag word in the dictionary and not of one repeated letter.
struct MinigameListReport {
  int pirateLevels = 0;
  int pirateWords = 0;
  int dragWords = 0;
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};
MinigameListReport CheckMinigameLists(const TextAsset& pirateLevels, const TextAsset& dragWords,
                                      const TextAsset& dict, int minLength = 3);

}  // namespace tg::tools
