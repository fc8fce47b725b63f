// The battle mode end to end, in both languages, without a backend: the menu's battle button opens the
// battle window, the deal takes the bet and loads the battle scene, no rival comes so the crab is offered,
// three words are swiped on the wheel, the time-out reveals the crab's words and decides, the rematch
// takes the bet again, and leaving an unfinished round asks first and keeps the bet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "core/battle_settings.h"
#include "core/wallet.h"
#include "duels/rival_sim.h"
#include "engine/prefs/player_prefs.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

class BattleRun : public testing::GameRun {
 protected:
  void SetUp() override {
    testing::GameRun::SetUp();
    runOptions = "--frame-clock";
  }
  // Where a screenshot goes: TG_SHOTS_DIR when set (docs/ is made so), else the test's folder.
  std::string ShotPath(const std::string& what) const {
    const char* dir = std::getenv("TG_SHOTS_DIR");
    const std::string name = "battle-" + what + "-" + GetParam().flag + ".png";
    return (dir && *dir ? std::filesystem::path(dir) : dir_) / name;
  }
  void GiveCoins(int coins) {
    const auto world = OpenData();
    Wallet().SetWalletItem(WalletItem::Coins, coins);
  }
  int CrabLevel() const {
    const auto world = OpenData();
    return engine::PlayerPrefs::GetInt(RivalSim::kCrabLevelKey);
  }
};

TEST_P(BattleRun, TheCrabIsFoughtForTheBetWithARematchAndAnUnfinishedRoundIsLeftAfterAsking) {
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\nquit\n"), 0) << output_;
  GiveCoins(100);
  const int bet = BattleSettings{}.battleBet;
  const std::string steps =
      "wait-scene AquariumScene\n"
      "wait-object BattleButton\n"
      "wait 1\n"
      "tap BattleButton\n"
      "wait-shown battleWindow/Card/MakeDeal\n"
      "wait 0.5\n"
      "screenshot " +
      ShotPath("window") +
      "\n"
      "tap MakeDeal\n"
      "wait-scene BattleScene\n"
      "wait-shown StartCompBattle\n"
      "wait 1\n"
      "tap StartCompBattle\n"
      "wait-hidden WaitingForRivalPanel\n"
      "wait 1\n"
      "swipe-battle-word 1\n"
      "swipe-battle-word 2\n"
      "swipe-battle-word 3\n"
      "wait 20\n"
      "screenshot " +
      ShotPath("scene") +
      "\n"
      "wait 40\n"
      "expect-log Битва: итог\n"
      "wait 3\n"
      "screenshot " +
      ShotPath("result") +
      "\n"
      "tap ButtonDictionary\n"
      "wait-shown DictionaryPanel\n"
      "wait 0.5\n"
      "screenshot " +
      ShotPath("words") +
      "\n"
      "tap CloseDictionary\n"
      "wait-hidden DictionaryPanel\n"
      "tap RematchButton\n"
      "wait-hidden RematchButton\n"
      "wait 2\n"
      "tap QuitButton\n"
      "wait-shown leaveTheBattleWindow/Card/QuitButton\n"
      "wait 0.5\n"
      "screenshot " +
      ShotPath("leave") +
      "\n"
      "tap leaveTheBattleWindow/Card/QuitButton\n"
      "wait-scene AquariumScene\n"
      "quit\n";
  ASSERT_EQ(Run(steps), 0) << output_;
  EXPECT_EQ(Count("Битва: слово"), 2) << output_;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(output_, m, std::regex("Битва: итог (\\w+)"))) << output_;
  EXPECT_EQ(Count("Битва: итог"), 1);
  const std::string result = m[1];
  const int paid = result == "playerWin" ? 2 * bet : result == "draw" ? bet : 0;
  // The deal and the rematch take the bet; the result pays once; leaving the second round keeps it.
  EXPECT_EQ(Coins(), 100 - 2 * bet + paid) << result;
  const int level = CrabLevel();
  if (result == "rivalWin") {
    EXPECT_TRUE(level == 48 || level == 49) << level;
  }
  if (result == "playerWin") {
    EXPECT_TRUE(level >= 51 && level <= 54) << level;
  }
  EXPECT_TRUE(std::filesystem::file_size(ShotPath("scene")) > 10000);
}

TEST_P(BattleRun, WithoutCoinsTheDealOpensTheShopsNoCoinsWindow) {
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\n"
                                          "wait-object BattleButton\n"
                                          "wait 1\n"
                                          "tap BattleButton\n"
                                          "wait-shown battleWindow/Card/MakeDeal\n"
                                          "wait 0.5\n"
                                          "tap MakeDeal\n"
                                          "wait-shown noCoinsWindow\n"
                                          "quit\n"),
            0)
      << output_;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, BattleRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
