/*
 * Checks the way from a level file to a playable record: which line a level number reads, how
 * numbers past the end repeat, what a language switch changes and which records are refused.
 * LoaderTest writes both languages' files into a temporary folder, then builds the world over it
 * and the loader last. The loader does its own reading in Setup and UpdateWordsByLanguage, so a
 * test that changes the language or a file calls the latter before it loads again. The last two
 * tests go straight to ParseLevel, the final one on the shipped files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/service_settings.h"
#include "crossword/anagram_loader.h"
#include "data_assets.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"

namespace tg {
namespace {

using testing::AssetsFolder;
using testing::LevelLine;

// n lines; the lines listed in `sixAt` hold a six-letter word ("собака"), the others three-letter words
// whose UTF-8 is six bytes ("дом").
std::string LevelFile(int n, std::vector<int> sixAt, const std::string& idPrefix = "") {
  // Each id is the prefix and the line's number from 0, so the id of a loaded level tells which
  // line was read.
  std::string text;
  for (int i = 0; i < n; ++i) {
    bool six = std::find(sixAt.begin(), sixAt.end(), i) != sixAt.end();
    text += LevelLine(idPrefix + std::to_string(i), {six ? "собака" : "дом", "сок"}) + "\n";
  }
  return text;
}

// Members are destroyed in reverse order: the loader goes first, then the world, and the folder
// last.
struct LoaderTest : ::testing::Test {
  AssetsFolder assets;
  std::unique_ptr<engine::testing::World> world;
  std::unique_ptr<AnagramLoader> loaderOwner;
  AnagramLoader& loader() { return *loaderOwner; }

  // The order matters: the files must exist before the loader's Setup reads them, and the loader
  // needs the world. Without English text that file is still written, but empty.
  void Start(const std::string& russian, const std::string& english = "") {
    assets.Write("words_rus/crosswords.txt", russian);
    assets.Write("words_american/crosswords.txt", english);
    world = std::make_unique<engine::testing::World>(assets.Options());
    loaderOwner = std::make_unique<AnagramLoader>();
    loaderOwner->Setup();
  }
  std::string LoadedId(int level) {
    std::optional<PlayerWordsData> data = loader().LoadWords(level);
    // "none" lets a failed load show up as a plain mismatch instead of reading an empty optional.
    return data ? data->id : "none";
  }
};

TEST_F(LoaderTest, LevelNumbersMapToLinesAndPastTheEndRunThroughTheTail) {
  struct Case {
    const char* what;
    int lines;
    std::vector<int> sixAt;
    int repeatFrom;
    std::vector<std::pair<int, int>> levelToLine;
  };
  // Within the file a level reads line level - 1. Past the end it reads from + (level - 1 - from)
  // % (lines - from), where from is the repeat point. With 10 lines and from 4, level 26 gives 4 +
  // 21 % 6 = 7.
  const Case cases[] = {
      {"tail from line 4", 10, {4}, 4, {{1, 0}, {10, 9}, {11, 4}, {16, 9}, {17, 4}, {26, 7}}},
      {"line 0 alone does not count", 10, {0, 7}, 7, {{8, 7}, {11, 7}, {13, 9}, {14, 7}}},
      // No repeat point: the whole file repeats instead of no level loading at all.
      {"only line 0", 10, {0}, 0, {{10, 9}, {11, 0}, {21, 0}, {25, 4}}},
      {"none", 3, {}, 0, {{3, 2}, {4, 0}, {2147483647, 0}}},
      {"levels below 1 read the first line", 5, {2}, 2, {{0, 0}, {-7, 0}}},
      {"one line", 1, {0}, 0, {{1, 0}, {2, 0}, {9, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the old world first; otherwise Start would finish building the new one before the
    // assignment destroyed the old, and two would exist at once.
    world.reset();
    Start(LevelFile(c.lines, c.sixAt));
    EXPECT_EQ(loader().sixLettersFirstIndex, c.repeatFrom);
    EXPECT_EQ(loader().GetLevelsCount(), c.lines);
    for (auto [level, line] : c.levelToLine) {
      EXPECT_EQ(loader().NormalizeLevelIndex(level), line) << "level " << level;
      EXPECT_EQ(LoadedId(level), std::to_string(line)) << "level " << level;
    }
  }
}

TEST_F(LoaderTest, LineEndsBlankLinesAndTrailingBlanksAddNoLevels) {
  // Mixes "\r\n", a lone "\r" and "\n" with lines of nothing but blanks; only the three records
  // may count.
  Start("\r\n" + LevelLine("a", {"дом"}) + "\r\n\r\n   \r\n" + LevelLine("b", {"кот"}) + "  \r" +
        LevelLine("c", {"сок"}) + "\n\n \t\n");
  EXPECT_EQ(loader().GetLevelsCount(), 3);
  EXPECT_EQ(LoadedId(2), "b");
  EXPECT_EQ(LoadedId(3), "c");
  // No line has a six-letter word, so the repeat point is 0 and level 4 starts over at the first
  // line.
  EXPECT_EQ(LoadedId(4), "a");
}

TEST_F(LoaderTest, ALanguageSwitchFindsTheRepeatPointOfTheNewFile) {
  Start(LevelFile(10, {4}, "ru"), LevelFile(3, {}, "en"));
  ASSERT_EQ(loader().sixLettersFirstIndex, 4);
  GameManager::Instance().SetGameLanguage(GameLanguage::English);
  // The hub's language alone does not reload the loader's lines; this call does, and finds the
  // repeat point again.
  loader().UpdateWordsByLanguage();
  // The Russian repeat point lies past the end of this file; levels there must still load.
  EXPECT_EQ(loader().sixLettersFirstIndex, 0);
  EXPECT_EQ(loader().GetLevelsCount(), 3);
  // Index 4 % 3 is 1, and for level 11 below 10 % 3 is 1 too.
  EXPECT_EQ(LoadedId(5), "en1");
  EXPECT_EQ(LoadedId(11), "en1");

  GameManager::Instance().SetGameLanguage(GameLanguage::Russian);
  loader().UpdateWordsByLanguage();
  EXPECT_EQ(loader().sixLettersFirstIndex, 4);
  EXPECT_EQ(LoadedId(11), "ru4");
}

TEST_F(LoaderTest, AnEmptyOrMissingFileFailsWithTheMessageAndABadLineIsNoRecord) {
  Start("\r\n \n");
  // With no lines there is nothing to wrap into, so the index is -1, the value the logged message
  // ends with.
  EXPECT_EQ(loader().NormalizeLevelIndex(1), -1);
  EXPECT_FALSE(loader().LoadWords(3));
  EXPECT_TRUE(
      world->Logged("Ошибка при загрузке строки настроек кроссворда, текущий уровень: 3, индекс массива:-1"));

  GameManager::Instance().SetGameLanguage(GameLanguage::English);
  std::filesystem::remove(assets.dir / "words_american/crosswords.txt");
  loader().UpdateWordsByLanguage();
  EXPECT_FALSE(loader().LoadWords(1));
  EXPECT_TRUE(world->Logged("words_american/crosswords"));

  // The second line is cut-off JSON: it still counts as a level, but loading it gives nothing, and
  // the line before it is unaffected.
  assets.Write("words_american/crosswords.txt", LevelLine("0", {"дом"}) + "\n{\"id\":\n");
  loader().UpdateWordsByLanguage();
  EXPECT_EQ(LoadedId(1), "0");
  EXPECT_FALSE(loader().LoadWords(2));
}

TEST_F(LoaderTest, AMissingKeyKeepsTheRecordDefault) {
  // Only the words are given; the other fields must keep the values a fresh record has.
  Start(R"({"words":[{"text":"дом","wordPosition":{"x":-2,"y":5,"direction":1}}]})"
        "\n");
  std::optional<PlayerWordsData> level = loader().LoadWords(1);
  ASSERT_TRUE(level);
  EXPECT_FALSE(level->noRandomInput);
  EXPECT_EQ(level->lettersOrder, "");
  EXPECT_EQ(level->timerAmount, 0);
  ASSERT_EQ(level->words.size(), 1u);
  EXPECT_EQ(level->words[0].wordPosition.x, -2);
  EXPECT_EQ(level->words[0].wordPosition.direction, Direction::vertical);
}

TEST_F(LoaderTest, SkippedLinesMoveTheLevelOnFromItsWrappedLine) {
  Start(LevelFile(10, {4}));
  ServiceSettings settings;
  settings.skippedLevels = {4, 5, 9};
  EXPECT_EQ(settings.GetNextAllowedLevel(5, loader().NormalizeLevelIndex(5)), 7);
  EXPECT_EQ(settings.GetNextAllowedLevel(11, loader().NormalizeLevelIndex(11)), 13);  // level 11 reads line 4
  EXPECT_EQ(settings.GetNextAllowedLevel(16, loader().NormalizeLevelIndex(16)), 17);  // line 9
  EXPECT_EQ(settings.GetNextAllowedLevel(7, loader().NormalizeLevelIndex(7)), 7);
}

// Records that would build no board, or one too large to build, are refused when read, with the reason.
TEST(LevelRecordChecks, UnplayableRecordsAreRefusedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;  // empty: the record plays
  };
  // The second record plays because both words have "м" at (2,0); the last fails because "т" of
  // "кот" and "д" of "дом" meet there. The 33 is the start at x 30 plus three letters. Lengths
  // count letters, not bytes: the refused word of 13 takes 26 bytes.
  const Case cases[] = {
      {R"({"words":[{"text":"кот","wordPosition":{"x":-2,"y":3,"direction":1}}]})", ""},
      {R"({"words":[{"text":"дом","wordPosition":{"x":0,"y":0}},)"
       R"({"text":"мёд","wordPosition":{"x":2,"y":0,"direction":1}}]})",
       ""},
      {R"({"words":[]})", "no words"},
      {R"({"words":[{"text":""}]})", "has 0 letters"},
      {R"({"words":[{"text":"абвгдежзийклм"}]})", "has 13 letters"},
      {R"({"words":[{"text":"кот","wordPosition":{"x":0,"y":0,"direction":2}}]})", "unknown direction"},
      {R"({"words":[{"text":"кот","wordPosition":{"x":2147483647,"y":0}}]})", "out of range"},
      {R"({"words":[{"text":"кот"},{"text":"дом","wordPosition":{"x":20000,"y":20000}}]})", "out of range"},
      {R"({"words":[{"text":"кот"},{"text":"дом","wordPosition":{"x":30,"y":0}}]})", "a board of 33 x 1"},
      {R"({"words":[{"text":"кот"},{"text":"дом","wordPosition":{"x":2,"y":0,"direction":1}}]})",
       "crosses another at (2,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    std::optional<PlayerWordsData> level = ParseLevel(c.line, &error);
    // An empty reason expects a record, any other expects none.
    EXPECT_EQ(level.has_value(), *c.reason == '\0') << error;
    if (*c.reason) {
      // The reason need only be part of the message, so the wording around it may change.
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
}

// The shipped level files are the game's records, written in the record's key order.
TEST(ShippedLevelFiles, EveryLineReadsAsARecordAndWritesBackTheSame) {
  // Default options: the files are the shipped ones, not a test folder.
  engine::testing::World world;
  for (const char* path : {"words_rus/crosswords", "words_american/crosswords"}) {
    SCOPED_TRACE(path);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text);
    std::vector<std::string> lines = engine::SplitLines(*text);
    // A floor on the count, so that a file that is nearly empty cannot pass by giving the loop
    // little to check.
    ASSERT_GE(lines.size(), 30u);
    for (const std::string& line : lines) {
      std::optional<PlayerWordsData> level = ParseLevel(line);
      ASSERT_TRUE(level) << line;
      ASSERT_FALSE(level->words.empty()) << line;
      // The text must match byte for byte, so a change to the record's key order, number format or
      // defaults written out shows up here.
      ASSERT_EQ(ToJson(*level), line);
    }
  }
}

}  // namespace
}  // namespace tg
