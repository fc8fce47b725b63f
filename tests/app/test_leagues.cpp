// The leagues end to end, in both languages: from the won level 3 on (where the tournament starts) the
// result window shows the league points page with its blocks and "+ N", then the table; after level 4,
// whose points lift the player, the table plays the card swap; a tournament ended through the developer
// tools is settled on the next result, the end window shows the outcome and the place prize, which the
// settlement credited; and a fish bought with those tournament coins in the league shop swims in the
// aquarium.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/wallet.h"
#include "engine/text/utf8.h"
#include "meta/aquarium_units.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

using testing::WordsOf;

// The level's points as the page counts them: 100 for the level and one per letter of its words.
int LevelPoints(const testing::Language& lang, int level) {
  int letters = 0;
  for (const std::string& w : WordsOf(lang, level).board)
    letters += static_cast<int>(engine::Utf8ToU32(w).size());
  return 100 + letters;
}

class LeaguesRun : public testing::GameRun {
 protected:
  std::string Play(int level) { return testing::PlayLevel(GetParam(), level); }
  std::string BarsNext(int level) { return testing::BarsNext(level, fishLevels_); }
  const std::set<int> fishLevels_ = testing::FishCompleteLevels();
};

TEST_P(LeaguesRun, PointsTheSwapTheSettledTournamentWithItsPrizeAndAFishBoughtInTheShop) {
  std::string s = testing::kIntoFirstLevel;
  for (int n : {1, 2}) s += Play(n) + BarsNext(n);
  s += Play(3) + "wait-shown leaguePoints/Card/NextButton\nexpect-text leaguePoints/Card/Points/Total + " +
       std::to_string(LevelPoints(GetParam(), 3)) +
       "\nexpect-text leaguePoints/Card/Points/Blocks/ProgressBlock/Points 100\n" + testing::kIntoTournament +
       BarsNext(3);
  s += Play(4) +
       "wait-shown leaguePoints/Card/NextButton\ntap leaguePoints/Card/NextButton\n"
       "expect-log OldPos:\nwait-shown leaderboard/Card/NextButton\ntap leaderboard/Card/NextButton\n" +
       BarsNext(4);
  s += "develop-mode on\nleague-dev player-points 1000\nleague-dev end-now\n" + Play(5) +
       "wait-shown leaguePoints/Card/NextButton\ntap leaguePoints/Card/NextButton\n"
       "wait-object leagueTournamentIsEndWindow\nexpect-log Статус игрока:goesNext\nwait 2.5\n"
       "tap leagueTournamentIsEndWindow/Card/CloseButton\nwait-object rewardItemsWindow\nwait 1.5\n"
       "tap rewardItemsWindow/Card/NextButton\nwait-hidden rewardItemsWindow\n"
       "wait-hidden leagueTournamentIsEndWindow\nwait 1\ntap leagueResults/Card/NextButton\n" +
       BarsNext(5);
  // The main menu pays the daily bonus of the new tier (silver: 20 coins) once.
  s += "tap ButtonHome\nwait-scene AquariumScene\nwait-object leagueDailyBonusWindow\nwait 0.5\n"
       "tap leagueDailyBonusWindow/Card/GetButton\nwait-shown leagueDailyBonusWindow/Card/CloseButton\n"
       "tap leagueDailyBonusWindow/Card/CloseButton\nwait-hidden leagueDailyBonusWindow\n"
       "wait-shown LeagueButton/Body\nwait 1\n"
       "tap LeagueMarketButton\nwait-object leagueMarketWindow\nwait 1\n"
       "tap leagueMarketWindow/Card/clownFish/BuyButton\nwait-object newAquariumUnitWindow\nwait 0.5\n"
       "tap newAquariumUnitWindow/Card/CloseButton\nwait-hidden newAquariumUnitWindow\n"
       "wait-hidden clownFish/BuyButton\nwait 1\ntap leagueMarketWindow/Card/CloseButton\n"
       "wait-hidden leagueMarketWindow\nwait-object clownFish\nquit\n";
  ASSERT_EQ(Run(s), 0) << output_;

  // Level 4 lifted the player: the table swapped its card from the place last shown to a better one.
  std::vector<std::pair<int, int>> shown;
  static const std::regex kSwap("\\] OldPos:(\\d+), newPos:(\\d+)");
  for (std::sregex_iterator it(output_.begin(), output_.end(), kSwap), end; it != end; ++it)
    shown.emplace_back(std::stoi((*it)[1].str()), std::stoi((*it)[2].str()));
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0].first, shown[0].second) << "the first table has no place to climb from";
  EXPECT_GT(shown[1].first, shown[1].second) << "level 4's table climbs";
  EXPECT_NE(output_.find("Игрок переходит в новую лигу: Silver"), std::string::npos);

  EXPECT_NE(output_.find("Daily bonus coins:20"), std::string::npos);
  const int coins = Read().coins;

  // A restart within the day: the aquarium keeps the fish, and no second bonus is paid.
  ASSERT_EQ(Run("wait-scene AquariumScene\nwait-object clownFish\nwait 2\nquit\n"), 0) << output_;
  EXPECT_EQ(output_.find("Daily bonus coins"), std::string::npos);
  EXPECT_EQ(Read().coins, coins);

  const auto world = OpenData();
  // The prize of place 1 (30) was credited with the settlement and spent on the clownfish (30).
  EXPECT_EQ(Wallet().GetWalletItem(WalletItem::TournamentCoins), 0);
  bool clownFish = false;
  for (const StoredAquariumUnit& unit : AquariumUnits::GetStoredUnits())
    clownFish |= unit.unitType == AquariumUnitType::clownFish && unit.complete;
  EXPECT_TRUE(clownFish);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LeaguesRun, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
