/*
 * Turns a level number into a parsed level record. The language's file is held as one string,
 * split into views of its non-blank lines and searched for the repeat point; LoadWords then maps
 * the number to a line and parses it. The views and the repeat point belong to the held text, so
 * Load rebuilds the lines and Index has to follow it.
 */
#include "crossword/anagram_loader.h"

#include "crossword/current_game_language.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/text/utf8.h"
#include "ui/text_asset_by_language.h"

namespace tg {

namespace {

// The lines are JSON, whose parser skips the same blanks.
std::string_view TrimView(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\f\v";
  size_t begin = s.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

// Lines split at every "\r" and "\n"; blank lines are no levels.
std::vector<std::string_view> SplitLevelLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TrimView(text.substr(start, end - start));
    if (!line.empty()) lines.push_back(line);
    // Steps over one break character, so "\r\n" leaves an empty piece between the two, which is
    // dropped. Indexes therefore count non-blank lines, not lines of the file. At the end of the
    // text this moves start past the size and ends the loop.
    start = end + 1;
  }
  return lines;
}

bool HasSixLetterWord(std::string_view line) {
  std::optional<PlayerWordsData> level = ParseLevel(line);
  // A line that does not parse counts as having no such word, so the search goes on past it.
  if (!level) return false;
  for (const Word& word : level->words)
    if (engine::Utf8Length(word.text) == 6) return true;
  return false;
}

}  // namespace

std::string AnagramLoader::GetFolderByGameLanguage(GameLanguage language) {
  return TextAssetByLanguage::GetFolderByGameLanguage(language);
}

int AnagramLoader::FindRepeatPoint(const std::vector<std::string_view>& lines) {
  // Starting at 1 leaves 0 free to mean that nothing was found.
  for (size_t i = 1; i < lines.size(); ++i)
    if (HasSixLetterWord(lines[i])) return static_cast<int>(i);
  return 0;
}

int AnagramLoader::LevelToLineIndex(int levelNumber, int lineCount, int repeatFrom) {
  if (lineCount <= 0) return -1;
  if (levelNumber < 1) return 0;
  const long long index = static_cast<long long>(levelNumber) - 1;
  if (index < lineCount) return static_cast<int>(index);
  // A repeat point outside this file (it cannot be, but keep the modulo well defined) repeats it all.
  const long long from = repeatFrom >= 0 && repeatFrom < lineCount ? repeatFrom : 0;
  // With 10 lines and repeat point 4, level 11 has index 10 and gives 4 + 6 % 6 = 4, level 16
  // gives 4 + 11 % 6 = 9, and level 17 is back at 4. The divisor is at least 1 because from is
  // below lineCount.
  return static_cast<int>(from + (index - from) % (lineCount - from));
}

void AnagramLoader::Load() {
  const std::string path = GetFolderByGameLanguage(CurrentGameLanguage()) + "/crosswords";
  wordsTextAsset_ = engine::Resources::LoadText(path);
  if (!wordsTextAsset_) {
    engine::Log::Error("No level file at \"" + path + "\"");
    // Holding an empty string marks the load as done, so later calls do not try again and log the
    // error each time.
    wordsTextAsset_.emplace();
  }
  // Replacing the text invalidates the old views, so they are rebuilt before anything reads them.
  lines_ = SplitLevelLines(*wordsTextAsset_);
  loadedGroups = static_cast<int>(lines_.size());
}

void AnagramLoader::Index() {
  sixLettersFirstIndex = FindRepeatPoint(lines_);
}

void AnagramLoader::Setup() {
  // A file already held is kept even if the language has changed since; UpdateWordsByLanguage is
  // the call that replaces it.
  if (!wordsTextAsset_) Load();
  Index();
}

const std::string& AnagramLoader::GetWordsAsset() {
  if (!wordsTextAsset_) {
    Load();
    Index();
  }
  return *wordsTextAsset_;
}

void AnagramLoader::UpdateWordsByLanguage() {
  // Each file has its own repeat point: the other language's would map past this file's end.
  Load();
  Index();
}

int AnagramLoader::NormalizeLevelIndex(int levelNumber) {
  // Called for its effect: the first use loads the file and sets the two values passed below.
  GetWordsAsset();
  return LevelToLineIndex(levelNumber, loadedGroups, sixLettersFirstIndex);
}

std::optional<PlayerWordsData> AnagramLoader::LoadWords(int levelNumber) {
  const int index = NormalizeLevelIndex(levelNumber);
  if (index < 0) {
    engine::Log::Error(engine::Format(
        "Ошибка при загрузке строки настроек кроссворда, текущий уровень: {0}, индекс массива:{1}",
        levelNumber, index));
    return std::nullopt;
  }
  const std::string_view line = lines_[static_cast<size_t>(index)];
  engine::Log::Info(line);
  std::string error;
  std::optional<PlayerWordsData> level = ParseLevel(line, &error);
  if (!level) engine::Log::Error(engine::Format("Level line {0} is no level record: {1}", index, error));
  return level;
}

}  // namespace tg
