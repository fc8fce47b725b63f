// The developers' settings panel and the crossword designer end to end, in both languages: in developer
// mode the panel jumps to level 100, grants coins and a fish and completes the level; it opens each
// minigame window, the designer and the console; its save reset makes the next start a fresh install; and
// a three-word crossword laid out in the designer is logged as its level record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/develop_mode.h"
#include "crossword/level_record.h"
#include "engine/prefs/player_prefs.h"
#include "meta/aquarium_units.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

class DevPanelRun : public testing::GameRun {
 protected:
  // Past the first level, whose tutorial comes back over the board after each window.
  static constexpr const char* kToLevelTwo =
      "tap SettingsPanel/Card/Level/Next\ntap SettingsPanel/Card/LevelActions/StartGameInLevel\n"
      "wait-hidden SettingsPanel\nwait 2\n";
  void DevelopMode() {
    const auto world = OpenData();
    engine::PlayerPrefs::SetInt(DevelopMode::kStorageKey, 1);
  }
  static std::string OpenPanel() {
    return "wait-object OpenSettingsPanel\ntap OpenSettingsPanel\nwait-shown SettingsPanel\n";
  }
  static std::string Tap(const std::string& button) {
    return "tap SettingsPanel/Card/Buttons/" + button + "\n";
  }
  // A window the panel opens, shown and then closed by its cross.
  static std::string ShownAndClosed(const std::string& window, const std::string& close) {
    return "wait-shown " + window + "\nwait 0.6\ntap " + window + "/" + close + "\nwait-hidden " + window +
           "\nwait 1\n";
  }
};

TEST_P(DevPanelRun, ThePanelJumpsToLevel100GrantsCoinsAndAFishAndCompletesTheLevel) {
  DevelopMode();
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\nquit\n"), 0) << output_;
  const int coinsBefore = Coins();
  std::string steps = testing::kIntoLevel + OpenPanel();
  for (int i = 1; i < 100; ++i) steps += "tap SettingsPanel/Card/Level/Next\n";
  steps += "tap SettingsPanel/Card/LevelActions/StartGameInLevel\nwait-hidden SettingsPanel\nwait 2\n" +
           OpenPanel() + Tap("AddCoins") + Tap("AddFish") + "expect-log Добавлена рыбка: goldFish\n" +
           "tap SettingsPanel/Card/LevelActions/CompleteCurrent\nwait-object leagueCoreScoreWindow\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  const testing::Stored stored = Read();
  EXPECT_EQ(stored.progress.currentLevel, 101) << "level 100 was played and completed";
  EXPECT_GE(stored.coins, coinsBefore + 50);
  const auto world = OpenData();
  const std::vector<AquariumUnitType> owned = AquariumUnits::GetActiveUnits();
  EXPECT_NE(std::find(owned.begin(), owned.end(), AquariumUnitType::goldFish), owned.end());
}

TEST_P(DevPanelRun, ThePanelOpensEachMinigameWindowTheDesignerAndTheConsole) {
  DevelopMode();
  const std::string steps =
      testing::kIntoFirstLevel + OpenPanel() + kToLevelTwo + OpenPanel() + Tap("DragWordGameButton") +
      "wait-hidden SettingsPanel\n" + ShownAndClosed("dragWordWindow", "Card/CloseButton") + OpenPanel() +
      Tap("InputWindowButton") + ShownAndClosed("inputWindow", "Card/CloseButton") + OpenPanel() +
      Tap("SharkGameButton") + ShownAndClosed("piratesWindow", "Card/CloseButton") + OpenPanel() +
      Tap("DesignCrossButton") + ShownAndClosed("designCrossWindow", "Card/CloseButton") +
      Tap("TurnConsole") + "wait-shown ConsoleCanvas/Console\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
}

TEST_P(DevPanelRun, AfterTheSaveResetTheNextStartIsAFreshInstall) {
  DevelopMode();
  ASSERT_EQ(Run(testing::kIntoFirstLevel + OpenPanel() + Tap("AddCoins") + Tap("ResetSaves") +
                "expect-log Все сохранения сброшены\nquit\n"),
            0)
      << output_;
  {
    const auto world = OpenData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DevelopMode::kStorageKey));
  }
  // A fresh install asks the age first.
  ASSERT_EQ(Run("wait-object AgeGate\nquit\n"), 0) << output_;
  EXPECT_EQ(Read().progress.currentLevel, 1);
}

TEST_P(DevPanelRun, ACrosswordOfThreeWordsLaidOutInTheDesignerIsLoggedAsItsRecord) {
  DevelopMode();
  const bool ru = std::string(GetParam().flag) == "ru";
  const std::string main = ru ? "КРОНА" : "STONE";
  const std::string second = ru ? "КОРА" : "SET";
  const std::string third = ru ? "НОРА" : "NOTE";
  // Cell (x, y) of the grid in canvas units: the grid's origin lies 80 units into its panel's corner.
  auto cell = [](int x, int y) {
    return "tap " + std::to_string(130 + 100 * x) + " " + std::to_string(1460 - 100 * y) + "\n";
  };
  const std::string steps = testing::kIntoFirstLevel + OpenPanel() + Tap("DesignCrossButton") +
                            "wait-shown designCrossWindow\nwait 0.6\ntap designCrossWindow/Card/InputField\n"
                            "type " +
                            main + "\ntap designCrossWindow/Card/SetWord\n" + cell(0, 1) + "swipe-circle " +
                            main + "\n" + cell(0, 1) + "swipe-circle " + second + "\n" + cell(3, 1) +
                            "swipe-circle " + third + "\nwait 0.3\n" +
                            "tap designCrossWindow/Card/Bottom/Export\nwait 0.2\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  PlayerWordsData expected;
  expected.words = {Word(main, 0, 1, Direction::horizontal),
                    Word(ru ? second : third, ru ? 0 : 3, 1, Direction::vertical),
                    Word(ru ? third : second, ru ? 3 : 0, 1, Direction::vertical)};
  EXPECT_EQ(Count(ToJson(expected)), 1) << output_;
}

TEST_P(DevPanelRun, TheGeneratorSceneLaysOutALevelAndExportsItsRecord) {
  DevelopMode();
  const std::filesystem::path shot = dir_ / "generator.png";
  const std::string steps = testing::kIntoFirstLevel + OpenPanel() + Tap("GenCrossScene") +
                            "wait-scene GenCrosswords\ntap GenButton\nexpect-log Stop generating\n"
                            "wait 0.3\nscreenshot " +
                            shot.string() +
                            "\ntap ExportButton\n"
                            "expect-log Saved to \ntap BackButton\nwait-scene GameScene\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_TRUE(std::filesystem::exists(shot));
  const std::string saved = testing::ReadFile(dataDir() / "SavedTXT" / "crosses.txt");
  std::string error;
  const std::optional<PlayerWordsData> level = ParseLevel(saved, &error);
  ASSERT_TRUE(level) << error << "\n" << saved;
  EXPECT_GE(level->words.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DevPanelRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
