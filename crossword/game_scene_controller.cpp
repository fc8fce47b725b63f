/*
 * Takes the player out of the game scene by way of HomeButton, which the back button event reaches
 * too. Awake ties the branch flag to the level's start and win events, so HomeButton need not ask
 * about the level itself. Without a CrossController nothing here changes the flag.
 */
#include "crossword/game_scene_controller.h"

#include "core/analytics_names.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_loader.h"
#include "core/scene_names.h"
#include "core/temp_variables.h"
#include "crossword/cross_controller.h"
#include "engine/scene/game_object.h"

namespace tg {

namespace {
void ClearInterstitialCheck() {
  if (TempVariables* temp = GameManager::Instance().TempVariables()) temp->needToCheckInterstitial = false;
}

void LoadMainMenu() {
  if (ILoader* loader = GameManager::Instance().Loader())
    loader->LoadScene(kMainMenuScene, RoomType::aquarium);
}
}  // namespace

void GameSceneController::Awake() {
  back_ = GameManager::Instance().OnBackButton().Subscribe(this, [this] { HomeButton(); });
  if (auto* cross = GetComponent<CrossController>()) {
    start_ = cross->onStart.Subscribe(this, [this] { interstitialOnHomeButton = false; });
    win_ = cross->onWinPanel.Subscribe(this, [this] { interstitialOnHomeButton = true; });
  }
}

void GameSceneController::HomeButton() {
  if (!interstitialOnHomeButton) {
    LoadMainMenu();
    return;
  }
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  // Without the game state tools the menu loads at once, so a won level cannot hold the player
  // back.
  if (!tools) {
    LoadMainMenu();
    return;
  }
  if (tools->ItIsTimeToOffer()) {
    // The player stays: the next press finds the offer recorded and leaves.
    tools->ShowNoAdsOffer([] { ClearInterstitialCheck(); });
    return;
  }
  // The callback ignores the result it is given, so the menu loads whatever became of the
  // interstitial.
  engine::Ref<GameSceneController> self(this);
  tools->ShowInterstitial(
      AnalyticsPlace::homeButton, 0,
      [self](bool) {
        if (!self) return;  // the scene is already gone
        ClearInterstitialCheck();
        LoadMainMenu();
      },
      false);
}

}  // namespace tg
