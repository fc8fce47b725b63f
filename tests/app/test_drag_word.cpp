// The drag-word puzzle end to end, in both languages, under a settings document that turns it on: offered
// by the level flow after the first level, its tutorial game won by dragging tiles (the coins credited
// once); offered again after the next level once its cooldown is over, where the countdown runs out, a
// watched video adds time once, and the second time-up says goodbye.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/script_driver.h"
#include "core/drag_word_settings.h"
#include "core/stat_controller.h"
#include "core/wallet.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/config_server.h"

namespace tg {
namespace {

using testing::WordsOf;

class DragWordRun : public testing::GameRun {
 protected:
  // The run's wall clock moves with its frames, so that the script's waits run the countdowns down.
  void SetUp() override {
    GameRun::SetUp();
    runOptions = "--frame-clock";
  }
  // The puzzle on from level 0 with a cooldown of 20 s; not at the session start, whose menu may set
  // itself up before the remote settings arrive.
  void ServeSettings() {
    server_.environment = "env";
    server_.body = R"({"dragWordSettings":{"off":false,"minLevel":0,"timeBetweenInSec":20,
        "mainTime":10,"addTimeInSec":5}})";
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (size_t at = output_.find(line); at != std::string::npos; at = output_.find(line, at + 1)) ++n;
    return n;
  }
  platform::testing::ConfigServer server_;
};

TEST_P(DragWordRun, TheTutorialIsWonByDraggingAndTheNextGameBetweenLevelsRunsOutOfTimeTwice) {
  ServeSettings();
  const bool ru = GetParam().game == GameLanguage::Russian;
  // The puzzle is offered after the level only once the remote settings are in.
  std::string steps = testing::kIntoFirstLevel + "expect-log Настройки из RemoteConfig пришли успешно!\n";
  for (const std::string& word : WordsOf(GetParam(), 1).board) steps += "swipe-word " + word + "\n";
  // The tutorial's letters: БЫАР -> РЫБА and SIHF -> FISH take the same two moves.
  steps += testing::NextAfterLevel(1) +
           "wait-object dragWordWindow\nexpect-log DragWordGame level: 1\n"
           "wait-shown dragWordWindow/Card/DragTutor/Hand\n"
           "drag-tile 3 0\ndrag-tile 1 2\n"
           "expect-log Победа!\nwait 3.5\nwait-hidden dragWordWindow\n"
           // The cooldown runs: the next press starts level 2.
           "wait 0.5\ntap NextButton\nexpect-log Загружаем уровень 2...\nwait-object ButtonShuffle\n";
  for (const std::string& word : WordsOf(GetParam(), 2).board) steps += "swipe-word " + word + "\n";
  steps += "wait-timer DragWordGame\n" + testing::NextAfterLevel(2) +
           "wait-object dragWordWindow\nexpect-log DragWordGame level: 2\n"
           "wait-timer DragWord\nexpect-log DragWordGame: время вышло, предлагаем добавить\nwait 1\n"
           "tap AddTimeButton\nwait-shown AdPanel\nwait 2.2\ntap CloseAd\nwait-hidden AdPanel\n"
           "expect-log DragWordGame: время добавлено\n"
           "wait-timer DragWord\nexpect-log DragWordGame: время вышло\nwait 1\n"
           "tap dragWordWindow/Card/CloseButton\nwait-hidden dragWordWindow\nquit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_TRUE(output_.find(ru ? "Загадываем слово:рыба" : "Загадываем слово:fish") != std::string::npos);
  EXPECT_EQ(Count("Победа!"), 1);
  EXPECT_EQ(Count("DragWordGame: монет за слово: 5"), 1);
  EXPECT_EQ(Count("DragWordGame: время вышло"), 2);

  const auto world = OpenData();
  EXPECT_EQ(DragWordSettings::GetCurrentLevel(GetParam().game), 3);
  StatController stats;
  stats.Load();
  StatItem* tabs = stats.GetStatItem(StatItemType::PASS_GOLD_TABS, false);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->amount, 1);
  // The five coins of the puzzle and the level's gift, nothing twice.
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::Coins), 5 + testing::GiftCoinsLogged(output_));
}

TEST(DragWordSteps, TheirArgumentsAreCheckedWhenTheScriptIsRead) {
  const StepRegistry steps = MakeStepRegistry();
  const struct {
    const char* line;
    bool ok;
  } cases[] = {{"drag-tile 3 0", true},       {"drag-tile 3", false},
               {"drag-tile -1 2", false},     {"drag-tile 1.5 2", false},
               {"drag-solve", true},          {"drag-solve now", false},
               {"wait-timer DragWord", true}, {"wait-timer DragWord 3", true},
               {"wait-timer", false},         {"wait-timer DragWord -1", false}};
  for (const auto& c : cases) EXPECT_EQ(ParseScript(c.line, "t.script", steps).ok(), c.ok) << c.line;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DragWordRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
