// The league model inside the game's hub: the game objects build the controller, which the model finds,
// and the model reaches the hub's timers, wallet and settings; the options screen shows the player's
// avatar from the league's library.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/player_profile.h"
#include "core/settings_controller.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "hub/game_parts.h"
#include "leagues/league_controller.h"
#include "leagues/league_results.h"
#include "tests/core/hub_objects.h"
#include "ui/options_panel.h"
#include "ui/options_screen.h"
#include "ui/ui_build.h"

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

// The user tab's button shows the avatar each time the screen opens, so a new choice shows at the next one.
TEST_F(LeagueWiringTest, TheOptionsUserButtonShowsTheProfilesAvatarAtEachOpening) {
  LeagueController* leagues = LeagueController::Find();
  ASSERT_NE(leagues, nullptr);
  OptionsPanel* panel = BuildOptionsScreen(ui_build::Canvas("MainCanvas", 0));
  panel->host.hasWindow = [](CanvasWins) { return true; };  // the user tab has its buttons
  auto icon = [] {
    engine::GameObject* button = engine::GameObject::Find("MainCanvas/OptionsPanel/Panel/SetUserTab");
    return button ? button->FindDescendant("Icon")->GetComponent<engine::Image>()->sprite : "hidden";
  };
  for (int avatar : {2, 5}) {
    SCOPED_TRACE(avatar);
    PlayerProfile::Get().SetAvatarId(avatar);
    panel->Show();
    world.Step();
    EXPECT_EQ(icon(), leagues->AvatarSprite(avatar));
    panel->Close();
  }
  EXPECT_NE(leagues->AvatarSprite(2), leagues->AvatarSprite(5));
}

}  // namespace
}  // namespace tg
