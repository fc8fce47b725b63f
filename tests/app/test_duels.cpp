// The crab duel end to end, in both languages, against a simulated rival: three levels bring the league
// tournament; after a restart the main menu's duel button opens the rival search, whose column lands on
// the rival, and the round plays. Won by swiping the battle word's longest words: one duel coin and the
// league points of the bookkeeping, once. Lost by swiping nothing. Left in the background for more than
// 15 s: surrendered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/stat_controller.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "leagues/league_life_sim.h"
#include "leagues/league_model.h"
#include "tests/app/crossword_run.h"
#include "tests/platform/config_server.h"

namespace tg {
namespace {

// The main menu of a restart, with the remote settings (no connection check before a duel) applied and
// the league's daily bonus taken.
const std::string kAtTheMenu =
    "wait-scene AquariumScene\n"
    "expect-log Настройки игры обновлены:True\n"
    "wait-object leagueDailyBonusWindow\nwait 0.5\ntap leagueDailyBonusWindow/Card/GetButton\n"
    "wait-shown leagueDailyBonusWindow/Card/CloseButton\ntap leagueDailyBonusWindow/Card/CloseButton\n"
    "wait-hidden leagueDailyBonusWindow\n"
    "wait-object CrabGameButton\n"
    "wait 1\n";

const std::string kIntoDuel =
    "tap CrabGameButton\n"
    "wait-object randomRivalWindow\n"
    "wait 1\n";
const std::string kRoundStarted = "expect-log Слово дуэли:\nwait 1\n";

class DuelRun : public testing::GameRun {
 protected:
  void SetUp() override {
    testing::GameRun::SetUp();
    server_.environment = "env";
    server_.body = R"({"crabGameSettings":{"checkInternet":false}})";
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "remote_config.json")
        << R"({"baseUrl":")" << server_.baseUrl()
        << R"(","environments":{"Russian":"env","English":"env"},"timeoutSeconds":5})";
    std::string s = testing::kIntoFirstLevel;
    for (int n : {1, 2}) s += testing::PlayLevel(GetParam(), n) + testing::BarsNext(n);
    s += testing::PlayLevel(GetParam(), 3) + "wait-shown leaguePoints/Card/NextButton\n" +
         testing::kIntoTournament + "wait-shown progressBars/Card/NextButton\nquit\n";
    ASSERT_EQ(Run(s), 0) << output_;
    runOptions = "--frame-clock";  // the duel's pause is measured on the wall clock
  }
  std::string ShotPath(const std::string& what) const {
    const char* dir = std::getenv("TG_SHOTS_DIR");
    const std::string name = "duel-" + what + "-" + GetParam().flag + ".png";
    return (dir && *dir ? std::filesystem::path(dir) : dir_) / name;
  }
  struct League {
    int player = 0;   // the player's tournament points
    int average = 0;  // of the league points history
  };
  League ReadLeague() const {
    const auto world = OpenData();
    League out;
    tg::League table;
    const std::string id = engine::PlayerPrefs::GetString("CurrentLeagueId", "");
    if (table.LoadFromJSON(engine::PlayerPrefs::GetString("League_" + id, "")))
      if (LeagueUserPtr player = table.GetPlayer()) out.player = player->GetPointByEvent(kCoreTournament);
    out.average = ResultPointsHistory::GetLeaguePointsHistory().GetAverageValue();
    return out;
  }
  int DuelCoins() const {
    const auto world = OpenData();
    return Wallet().GetWalletItem(WalletItem::DuelCoins);
  }
  int Stat(StatItemType type) const {
    const auto world = OpenData();
    StatController stats;
    stats.Load();
    const StatItem* item = stats.GetStatItem(type, false);
    return item ? item->amount : 0;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  platform::testing::ConfigServer server_;
};

TEST_P(DuelRun, AWonDuelCreditsOneDuelCoinAndTheLeaguePointsOfTheBookkeeping) {
  const League before = ReadLeague();
  ASSERT_GT(before.average, 0);
  const std::string s = kAtTheMenu + kIntoDuel + "screenshot " + ShotPath("search") + "\n" + kRoundStarted +
                        "wait-shown CrabGame/PlayerPanel\n"
                        "swipe-duel-words 8\n"
                        "screenshot " +
                        ShotPath("round") +
                        "\n"
                        "wait 45\n"
                        "expect-log Player win!\n"
                        "wait-shown crabGameWindow/CrabGame/ExitButton\n"
                        "wait 1\n"
                        "screenshot " +
                        ShotPath("result") +
                        "\n"
                        "tap crabGameWindow/CrabGame/ExitButton\n"
                        // The win lifted the player: the table shows the new place first.
                        "wait-shown leagueCoreLeaderboardWindow/LeagueWindow/Card/CloseButton\n"
                        "wait 1\n"
                        "tap leagueCoreLeaderboardWindow/LeagueWindow/Card/CloseButton\n"
                        "wait-object rewardItemsWindow\n"
                        "wait 1.5\n"
                        "tap rewardItemsWindow/Card/NextButton\n"
                        "wait-hidden crabGameWindow\n"
                        "quit\n";
  ASSERT_EQ(Run(s), 0) << output_;
  EXPECT_EQ(Count(output_, "Player win!"), 1);
  EXPECT_EQ(DuelCoins(), 1) << "one duel coin, once";
  EXPECT_EQ(ReadLeague().player, before.player + before.average / 5);
  EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 1);
  EXPECT_EQ(Stat(StatItemType::EARN_EXP), before.average / 5);
}

TEST_P(DuelRun, ADuelWithoutWordsIsLostAndALongPauseSurrenders) {
  std::string s = kAtTheMenu + kIntoDuel + kRoundStarted +
                  "wait-shown CrabGame/PlayerPanel\n"
                  "wait 46\n"
                  "expect-log Rival win!\n"
                  "wait-shown crabGameWindow/CrabGame/ExitButton\n"
                  "wait 1\n"
                  "tap crabGameWindow/CrabGame/ExitButton\n"
                  "wait-hidden crabGameWindow\n"
                  "wait 4\n" +
                  kIntoDuel + kRoundStarted +
                  "wait-shown CrabGame/PlayerPanel\n"
                  "wait 2\n"
                  "background 16\n"
                  "expect-log Дуэль сдана\n"
                  "wait-hidden crabGameWindow\n"
                  "quit\n";
  ASSERT_EQ(Run(s), 0) << output_;
  EXPECT_EQ(DuelCoins(), 0);
  EXPECT_EQ(Stat(StatItemType::DUEL_LOSE), 2) << "the lost and the surrendered duel";
  EXPECT_EQ(Stat(StatItemType::DUEL_WIN), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DuelRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
