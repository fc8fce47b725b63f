// The level loader: maps a level number to a line of the current language's level file and parses it.
// Levels past the end of the file run through the file's tail (from the first line after line 0 that
// holds a six-letter word) again and again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "crossword/level_record.h"

namespace tg {

class AnagramLoader {
 public:
  AnagramLoader() = default;
  AnagramLoader(const AnagramLoader&) = delete;  // the line index points into the held text
  AnagramLoader& operator=(const AnagramLoader&) = delete;

  // Level lines of the held file.
  int loadedGroups = 0;
  // Line where repetition starts; 0 when the file has no such line (the whole file repeats).
  int sixLettersFirstIndex = 0;

  // Loads the file of the current game language and finds its repeat point.
  void Setup();
  // The level file; loaded for the current game language when none is held. Empty when missing.
  const std::string& GetWordsAsset();
  static std::string GetFolderByGameLanguage(GameLanguage language);
  // Loads the file of the current game language in place of the held one and finds its repeat point.
  void UpdateWordsByLanguage();
  int GetLevelsCount() const { return loadedGroups; }
  // The line index of level `levelNumber`; -1 only when the file has no lines.
  int NormalizeLevelIndex(int levelNumber);
  // The level's record; none (and an error log) when the file has no lines or the line is no record.
  std::optional<PlayerWordsData> LoadWords(int levelNumber);

  // The mapping on its own: n lines, repeat point f. Levels below 1 read line 0.
  static int LevelToLineIndex(int levelNumber, int lineCount, int repeatFrom);
  // The first line after line 0 whose words include one of exactly six letters; 0 when none.
  static int FindRepeatPoint(const std::vector<std::string_view>& lines);

 private:
  void Load();
  void Index();

  std::optional<std::string> wordsTextAsset_;  // loaded on first need; empty when the language has none
  std::vector<std::string_view> lines_;        // into *wordsTextAsset_
};

}  // namespace tg
