#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "crossword/crossword_objects.h"
#include "crossword/player_progress.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

using engine::PlayerPrefs::GetString;
using engine::PlayerPrefs::SetString;

constexpr const char* kRussianKey = "SavedPlayerProgressData";
constexpr const char* kEnglishKey = "SavedPlayerProgressDataEnglish";

PlayerProgressData Stored(const char* key) {
  PlayerProgressData data;
  data.currentLevel = -100;  // tells a missing key from a stored one
  EXPECT_TRUE(engine::FromJsonOverwrite(GetString(key), data)) << key;
  return data;
}

struct ProgressTest : ::testing::Test {
  engine::testing::World world;
  void SetLanguage(GameLanguage language) { GameManager::Instance().SetGameLanguage(language); }
};

TEST_F(ProgressTest, EachLanguageReadsAndWritesItsOwnKey) {
  for (GameLanguage language : {GameLanguage::Russian, GameLanguage::English}) {
    SetLanguage(language);
    PlayerProgress fresh;
    EXPECT_EQ(fresh.GetCurrentLevelId(), 1);
    EXPECT_TRUE(fresh.PlayerProgressData().currentFoundWords.empty());
    EXPECT_TRUE(fresh.PlayerProgressData().openedLetters.empty());
  }
  SetString(kEnglishKey, R"({"currentLevel":7})");
  PlayerProgress english;
  EXPECT_EQ(english.GetCurrentLevelId(), 7);
  english.AddFoundWord("CAT");
  EXPECT_EQ(Stored(kEnglishKey).currentFoundWords, std::vector<std::string>{"CAT"});
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kRussianKey));

  SetLanguage(GameLanguage::Russian);
  english.AddFoundWord("DOG");  // a key is chosen at the call, from the language of that moment
  EXPECT_EQ(Stored(kRussianKey).currentFoundWords, (std::vector<std::string>{"CAT", "DOG"}));
}

TEST_F(ProgressTest, LevelNumbersAreBoundedInEveryLanguage) {
  PlayerProgress progress;
  progress.SetCurrentLevelId(0);
  EXPECT_EQ(Stored(kRussianKey).currentLevel, 1);
  progress.SetCurrentLevelId(41);
  progress.SetNextLevel();
  EXPECT_EQ(Stored(kRussianKey).currentLevel, 42);

  PlayerProgress::SetCurrentLevelIdByLanguage(0, GameLanguage::English);
  EXPECT_EQ(Stored(kEnglishKey).currentLevel, 1);
  EXPECT_EQ(PlayerProgress::GetSavedDataByLanguage(GameLanguage::English).currentLevel, 1);
  EXPECT_EQ(progress.GetCurrentLevelId(), 42);
}

// A level replayed from the map is played from its own record in memory: the current level's stored
// finds stay, and come back when the replayed levels reach it.
TEST_F(ProgressTest, AReplayLeavesTheCurrentLevelsStoredProgressAlone) {
  SetString(kRussianKey, R"({"currentLevel":5,"currentFoundWords":["ДОМ"],"openedAnyLetters":["О"]})");
  const std::string stored = GetString(kRussianKey);
  PlayerProgress progress;
  progress.ReplayLevel(3);
  EXPECT_TRUE(progress.IsReplay());
  EXPECT_EQ(progress.GetCurrentLevelId(), 3);
  EXPECT_TRUE(progress.PlayerProgressData().currentFoundWords.empty());
  EXPECT_TRUE(progress.PlayerProgressData().openedAnyLetters.empty());
  progress.AddFoundWord("СОК");
  progress.AddOpenedAnyLetter("К");
  EXPECT_EQ(progress.PlayerProgressData().currentFoundWords, std::vector<std::string>{"СОК"});
  progress.SetNextLevel();
  EXPECT_EQ(progress.GetCurrentLevelId(), 4);
  EXPECT_TRUE(progress.PlayerProgressData().currentFoundWords.empty());
  EXPECT_EQ(GetString(kRussianKey), stored);
  progress.SetNextLevel();  // the replay reaches the current level: its own finds are back
  EXPECT_FALSE(progress.IsReplay());
  EXPECT_EQ(progress.GetCurrentLevelId(), 5);
  EXPECT_EQ(progress.PlayerProgressData().currentFoundWords, std::vector<std::string>{"ДОМ"});
  EXPECT_EQ(GetString(kRussianKey), stored);

  progress.ReplayLevel(2);
  PlayerProgress restarted;  // a replay is never stored: a new run resumes the current level
  EXPECT_EQ(restarted.GetCurrentLevelId(), 5);
  EXPECT_EQ(restarted.PlayerProgressData().currentFoundWords, std::vector<std::string>{"ДОМ"});

  struct Case {
    int level;
    int current;
    std::vector<std::string> found;
  };
  const Case cases[] = {{5, 5, {"ДОМ"}}, {0, 1, {}}, {9, 9, {}}};  // the current one, then below 1, above
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerProgress fresh;
    fresh.ReplayLevel(c.level);
    EXPECT_EQ(fresh.GetCurrentLevelId(), c.current);
    EXPECT_EQ(fresh.PlayerProgressData().currentFoundWords, c.found);
    SetString(kRussianKey, stored);
  }
}

// A stored record that reads but holds a value the game cannot play is corrected with a log line, and its
// text is kept aside before the corrected record replaces it; what did read stays.
TEST_F(ProgressTest, StoredValuesOutOfRangeAreCorrectedLoggedAndKeptAside) {
  struct Case {
    const char* stored;
    int level;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"currentLevel":-5,"currentFoundWords":["ДОМ"]})", 1, "currentLevel -5 is below 1"},
      {R"({"currentLevel":0,"currentFoundWords":["ДОМ"]})", 1, "currentLevel 0 is below 1"},
      {R"({"currentLevel":99999999999,"currentFoundWords":["ДОМ"]})", 1, "currentLevel does not read"},
      {R"({"currentLevel":"7","currentFoundWords":["ДОМ"]})", 1, "currentLevel does not read"},
      {R"({"currentLevel":7,"currentFoundWords":["ДОМ",3]})", 7, "currentFoundWords[1] does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetString(kRussianKey, c.stored);
    SetString(PlayerProgress::BackupKey(kRussianKey), "");
    PlayerProgress progress;
    EXPECT_EQ(progress.GetCurrentLevelId(), c.level);
    EXPECT_EQ(progress.PlayerProgressData().currentFoundWords.at(0), "ДОМ");
    EXPECT_TRUE(world.Logged(c.logged));
    EXPECT_EQ(GetString(PlayerProgress::BackupKey(kRussianKey)), c.stored);
    EXPECT_EQ(Stored(kRussianKey).currentLevel, c.level) << "the corrected record is stored";
  }
}

// What was found belongs to its level: a jump (support command, level map, developer panel, cloud
// restore) must not carry it to another level, while setting the same level keeps it.
TEST_F(ProgressTest, MovingToAnotherLevelDropsTheSavesOfTheOldOne) {
  PlayerProgress progress;
  progress.SetCurrentLevelId(2);
  progress.AddFoundWord("MANE");
  progress.AddFoundExistWord("MEN");
  progress.AddOpenedAnyLetter("A");
  progress.SetCurrentLevelId(2);
  EXPECT_EQ(Stored(kRussianKey).currentFoundWords, std::vector<std::string>{"MANE"});

  progress.SetCurrentLevelId(3200);
  const PlayerProgressData stored = Stored(kRussianKey);
  EXPECT_EQ(stored.currentLevel, 3200);
  EXPECT_TRUE(stored.currentFoundWords.empty());
  EXPECT_TRUE(stored.currentFoundExistWords.empty());
  EXPECT_TRUE(stored.openedAnyLetters.empty());

  SetString(kEnglishKey, R"({"currentLevel":7,"currentFoundWords":["CAT"]})");
  PlayerProgress::SetCurrentLevelIdByLanguage(7, GameLanguage::English);
  EXPECT_EQ(Stored(kEnglishKey).currentFoundWords, std::vector<std::string>{"CAT"});
  PlayerProgress::SetCurrentLevelIdByLanguage(9, GameLanguage::English);
  EXPECT_TRUE(Stored(kEnglishKey).currentFoundWords.empty());
}

// A level left half-done comes back as it was after the objects are rebuilt and after a restart.
TEST(ProgressRestore, AHalfDoneLevelSurvivesARebuildAndARestart) {
  engine::testing::World::Options options;
  options.inMemoryPrefs = false;
  options.dataDir = ::testing::TempDir() + "tg-progress-restore";
  std::filesystem::remove_all(options.dataDir);
  const LetterData opened("К", {2, 1}, LetterState::open);
  {
    engine::testing::World world(options);
    CrosswordObjects objects;
    objects.Setup();
    objects.UpdateByLanguage();
    auto* progress = dynamic_cast<PlayerProgress*>(objects.PlayerProgress());
    ASSERT_TRUE(progress);
    progress->SetCurrentLevelId(5);
    progress->AddFoundWord("ДОМ");
    progress->AddFoundWord("ДОМ");  // callers test for duplicates, the store does not
    progress->AddOpenedLetter(opened);
    progress->AddOpenedAnyLetter("О");
    progress->AddFoundExistWord("СОК");

    GameManager::Instance().SetGameLanguage(GameLanguage::English);
    objects.UpdateByLanguage();
    EXPECT_EQ(objects.PlayerProgress()->GetCurrentLevelId(), 1);
    GameManager::Instance().SetGameLanguage(GameLanguage::Russian);
    objects.UpdateByLanguage();
    EXPECT_EQ(dynamic_cast<PlayerProgress*>(objects.PlayerProgress())->PlayerProgressData().openedLetters,
              std::vector<LetterData>{opened});
  }
  {
    engine::testing::World world(options);
    CrosswordObjects objects;
    objects.Setup();
    objects.UpdateByLanguage();
    const PlayerProgressData& data =
        dynamic_cast<PlayerProgress*>(objects.PlayerProgress())->PlayerProgressData();
    EXPECT_EQ(data.currentLevel, 5);
    EXPECT_EQ(data.currentFoundWords, (std::vector<std::string>{"ДОМ", "ДОМ"}));
    EXPECT_EQ(data.openedLetters, std::vector<LetterData>{opened});
    EXPECT_EQ(data.openedAnyLetters, std::vector<std::string>{"О"});
    EXPECT_EQ(data.currentFoundExistWords, std::vector<std::string>{"СОК"});

    PlayerProgress* progress = dynamic_cast<PlayerProgress*>(objects.PlayerProgress());
    progress->SetNextLevel();
    progress->ResetLastLevelSaves();
    PlayerProgressData stored = Stored(kRussianKey);
    EXPECT_EQ(stored.currentLevel, 6);
    EXPECT_TRUE(stored.currentFoundWords.empty() && stored.openedLetters.empty() &&
                stored.openedAnyLetters.empty() && stored.currentFoundExistWords.empty());
  }
  std::filesystem::remove_all(options.dataDir);
}

TEST_F(ProgressTest, DamagedProgressIsKeptAsideAndTheLevelStartsAfresh) {
  struct Case {
    const char* stored;
    int level;
  };
  const Case cases[] = {
      {R"({"currentLevel":12,"currentFoundWords":["ДО)", 12},  // cut off mid-write
      {"garbage", 1},
      {"[1,2,3]", 1},
      {R"({"currentLevel":99999999999,)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetString(kRussianKey, c.stored);
    PlayerProgress progress;
    EXPECT_EQ(progress.GetCurrentLevelId(), c.level);
    EXPECT_TRUE(progress.PlayerProgressData().currentFoundWords.empty());
    EXPECT_EQ(GetString(PlayerProgress::BackupKey(kRussianKey)), c.stored);
    EXPECT_EQ(Stored(kRussianKey).currentLevel, c.level);
    EXPECT_TRUE(world.Logged("Stored crossword progress \"SavedPlayerProgressData\" is damaged"));
  }
  // Reading another language's damaged record (the cloud save does) is handled the same way.
  SetString(kEnglishKey, "{");
  EXPECT_EQ(PlayerProgress::GetSavedDataByLanguage(GameLanguage::English).currentLevel, 1);
  EXPECT_EQ(GetString(PlayerProgress::BackupKey(kEnglishKey)), "{");
}

}  // namespace
}  // namespace tg
