// The pirate battle end to end, in both languages, with remote settings that turn the game on: the
// first offer comes from the level flow after level 1, the ship sinks under two words swiped on its
// letter circle and one cannon bomb, its coins are credited once, and after a restart the main menu's
// button opens the next pirates level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "core/game_prices_settings.h"
#include "core/timer_manager.h"
#include "engine/prefs/player_prefs.h"
#include "minigames/pirates_settings.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/config_server.h"

namespace tg {
namespace {

using testing::WordsOf;

// A restart's main menu with the run's remote settings applied (they may come after the menu) and the
// pirates button shown.
const std::string kAtTheMenu =
    "wait-scene AquariumScene\n"
    "expect-log Настройки игры обновлены:True\n"
    "wait-object PiratesButton\n"
    "wait 1\n";

class PiratesRun : public testing::GameRun {
 protected:
  void ServeSettings() {
    server_.environment = "env";
    // On from level 1, a first ship of 10 life points, no cooldown.
    server_.body =
        R"({"piratesSettings":{"off":false,"minLevel":1,"firstLevelShipLife":10,"timeBetweenInSec":0}})";
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
  }
  // The two words of the first pirates level that the script swipes: 4 + 3 letters, and a bomb of 4.
  std::pair<std::string, std::string> Words() const {
    if (GetParam().game == GameLanguage::Russian) return {"пирс", "мир"};
    return {"soul", "hug"};
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Where the mid-fight screenshot goes: TG_SHOTS_DIR when set (docs/ is made so), else the test's folder.
  std::string ShotPath(const std::string& what = "battle") const {
    const char* dir = std::getenv("TG_SHOTS_DIR");
    const std::string name = "pirates-" + what + "-" + GetParam().flag + ".png";
    return (dir && *dir ? std::filesystem::path(dir) : dir_) / name;
  }
  platform::testing::ConfigServer server_;
};

TEST_P(PiratesRun, TheLevelFlowOffersTheBattleTheShipSinksOnceAndTheNextLevelFollowsARestart) {
  ServeSettings();
  const auto [first, second] = Words();
  std::string steps = testing::kIntoFirstLevel;
  for (const std::string& word : WordsOf(GetParam(), 1).board) steps += "swipe-word " + word + "\n";
  // The offer reads the remote settings at Next: they must have come by then.
  steps += "expect-log Настройки игры обновлены:True\n" + testing::NextAfterLevel(1);
  steps +=
      "wait-shown piratesWindow/Card/FirstPanel\n"
      "wait 0.5\n"
      "screenshot " +
      ShotPath("offer") +
      "\n"
      "tap piratesWindow/Card/FirstPanel/StartBattle\n"
      "wait-object sharkGameWindow\n"
      "expect-log START!\n"
      "wait-shown TutorPanelRoot\n"
      "wait 1\n"
      "tap TutorClose\n"
      "wait-hidden TutorPanelRoot\n"
      "swipe-circle " +
      first +
      "\n"
      "wait 0.4\n"
      "swipe-circle " +
      second +
      "\n"
      "wait 0.95\n"
      "screenshot " +
      ShotPath() +
      "\n"
      "wait 1\n"
      "expect-text LifePoints 3\n"
      "tap CannonBomb\n"
      "expect-log Used cannon bomb!\n"
      "expect-log YOU WON!\n"
      "wait-shown sharkGameWindow/Battle/WinPanel\n"
      "wait 0.6\n"
      "screenshot " +
      ShotPath("win") +
      "\n"
      "wait 1\n"
      "tap TakeButton\n"
      "wait-hidden sharkGameWindow\n"
      "quit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_EQ(Count(output_, "YOU WON!"), 1) << output_;
  EXPECT_EQ(Count(output_, "Монет за победу над пиратами: 30"), 1);
  EXPECT_NE(output_.find("Пиратский бой: уровень 1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::file_size(ShotPath()) > 10000);
  const int gift = testing::GiftCoinsLogged(output_);
  const int start = GamePricesSettings{}.GetActualCoinPrices().startCoinsAmount;
  {
    const testing::Stored stored = Read();
    EXPECT_EQ(stored.coins, start + gift + 30) << "the win's coins, once";
    const auto world = OpenData();
    EXPECT_EQ(PiratesSettings::GetCurrentLevelId(GetParam().game), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PiratesFirst"), 1);
  }

  // A restart: with no cooldown the main menu's button opens the next level. From this
  // battle on the cooldown is an hour.
  server_.body = R"({"piratesSettings":{"off":false,"minLevel":1,"timeBetweenInSec":3600}})";
  ASSERT_EQ(Run(kAtTheMenu + "screenshot " + ShotPath("menu") +
                "\n"
                "tap PiratesButton\n"
                "wait-shown piratesWindow/Card/BattlePanel\n"
                "wait 0.5\n"
                "tap piratesWindow/Card/BattlePanel/StartBattle\n"
                "expect-log Пиратский бой: уровень 2\n"
                "expect-log START!\n"
                "wait 0.5\n"
                "quit\n"),
            0)
      << output_;
  {
    const auto world = OpenData();
    EXPECT_EQ(PiratesSettings::GetCurrentLevelId(GetParam().game), 2);
    const std::string timers = engine::PlayerPrefs::GetString(TimerManager::kStorageKey, "");
    EXPECT_NE(timers.find(R"("ID":"PiratesTimer","startTime")"), std::string::npos) << timers;
    EXPECT_NE(timers.find(R"("duration":3600)"), std::string::npos) << timers;
  }

  // Another restart: the hour runs; a video left early changes nothing, one watched to its end calls the
  // ship at once, and that stays after a restart.
  ASSERT_EQ(Run(kAtTheMenu +
                "tap PiratesButton\n"
                "wait-shown piratesWindow/Card/TimePanel\n"
                "wait 0.5\n"
                "screenshot " +
                ShotPath("wait") +
                "\n"
                "tap VideoAdForTime\n"
                "wait-shown AdPanel\n"
                "wait 0.5\n"
                "tap CloseAd\n"
                "wait-hidden AdPanel\n"
                "expect-log Пираты: видео не досмотрено\n"
                "wait-shown piratesWindow/Card/TimePanel\n"
                "wait 0.5\n"
                "tap VideoAdForTime\n"
                "wait-shown AdPanel\n"
                "wait 2.2\n"
                "tap CloseAd\n"
                "wait-hidden AdPanel\n"
                "expect-log Пираты: ожидание снято видео\n"
                "wait-shown piratesWindow/Card/BattlePanel\n"
                "quit\n"),
            0)
      << output_;
  ASSERT_EQ(Run(kAtTheMenu + "expect-text PiratesButton/Label " +
                std::string(GetParam().game == GameLanguage::Russian ? "Пираты!" : "Pirates!") +
                "\n"
                "tap PiratesButton\n"
                "wait-shown piratesWindow/Card/BattlePanel\n"
                "quit\n"),
            0)
      << output_;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PiratesRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
