// The league model inside the game's hub: the game objects build the controller, which the model finds,
// and the model reaches the hub's timers, wallet and settings.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "hub/game_parts.h"
#include "leagues/league_controller.h"
#include "leagues/league_results.h"
#include "tests/core/hub_objects.h"

namespace tg {
namespace {

class LeagueWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::InstallParts(std::make_unique<GameParts>());
    hub = testing::BuildHubObjects(world);
    ASSERT_NE(hub, nullptr);
  }

  engine::testing::World world;
  GameManager* hub = nullptr;
};

TEST_F(LeagueWiringTest, AFirstRunHasTheStartTableAndTheTournamentUsesTheHubsTimersAndWallet) {
  LeagueController* leagues = LeagueController::Find();
  ASSERT_NE(leagues, nullptr);
  EXPECT_EQ(static_cast<ILeagueController*>(leagues), hub->GameObjects()->LeagueController());
  EXPECT_EQ(engine::PlayerPrefs::GetString(ILeagueController::kStorageKey), "bronzeLeague");
  EXPECT_EQ(leagues->GetCurrentLeague().users.size(), 30u);
  EXPECT_EQ(SettingsController::Current().GetByName(SettName::leaguesSettings), LeaguesSettings().ToJSON());

  leagues->CreateCoreTournament();
  EXPECT_NE(hub->TimerManager()->GetTimerOrNull("coreTournament_timer"), nullptr);
  League table = leagues->GetCurrentLeague();
  table.GetPlayer()->SetEventPoints(1000000, kCoreTournament);  // first, whatever the catch-up adds
  leagues->SaveLeague(table);
  PlayerLeagueFinalInfo info = CalcLeagueResults();
  ASSERT_TRUE(info.valid);
  EXPECT_EQ(info.playerPos, 1);
  EXPECT_EQ(hub->Wallet()->GetWalletItem(WalletItem::TournamentCoins), 30);
  EXPECT_EQ(leagues->currentLeagueId(), "silverLeague");
}

}  // namespace
}  // namespace tg
