#include "hub/game_parts.h"

#include <string>

#include "accounts/geo_loc.h"
#include "accounts/login_controller.h"
#include "accounts/save_load_game.h"
#include "accounts/sln_controller.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/settings_controller.h"
#include "crossword/additional_words.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "hub/game_objects.h"
#include "hub/startup_scenes.h"
#include "meta/aquarium_scene.h"
#include "meta/aquarium_units.h"
#include "meta/boosters_settings.h"
#include "monetisation/ad_controller.h"
#include "monetisation/game_state_ad_rules.h"
#include "monetisation/iap_controller.h"

namespace tg {

GameParts::GameParts() {
  GameSettings& settings = SettingsController::Current().settings;
  settings.SetDefault(SettName::additionalWords, AdditionalWords().ToJSON());
  settings.SetDefault(SettName::boostersSettings, BoostersSettings().ToJSON());
  settings.SetDefault(SettName::aquariumSettings, AquariumSettings().ToJSON());
}

std::unique_ptr<IAdController> GameParts::MakeAdController() {
  return std::make_unique<AdController>();
}

std::unique_ptr<IAdRules> GameParts::MakeAdRules() {
  return std::make_unique<GameStateAdRules>();
}

std::unique_ptr<ISLNController> GameParts::MakeSLNController() {
  return std::make_unique<SLNController>();
}

std::unique_ptr<IIAPController> GameParts::MakeIAPController() {
  return std::make_unique<IAPController>();
}

void GameParts::AddIAPProviders(IIAPController& controller) {
  controller.AddProvider(std::make_unique<IAPDummy>());
  controller.AddProvider(std::make_unique<IAPProviderDefaultStore>());
  controller.AddProvider(std::make_unique<IAPProviderXsolla>());
  controller.AddProvider(std::make_unique<YoomoneyIAPProvider>());
}

std::unique_ptr<IGameObjects> GameParts::MakeGameObjects() {
  return std::make_unique<GameObjects>();
}

void GameParts::LoadAquariumUnits(IGameObjects& objects) {
  static_cast<GameObjects&>(objects).LoadAquariumUnits();
}

void GameParts::AddRegionLookup(engine::GameObject& hub) {
  hub.AddComponent<GeoLoc>();
}

void GameParts::AddBackend(engine::GameObject& hub) {
  hub.AddComponent<FirebaseController>();
  hub.AddComponent<LoginController>();
}

bool GameParts::AnnounceNewFish(int unitType) {
  return ShowNewAquariumUnitWindow(static_cast<AquariumUnitType>(unitType), /*showButtonAquarium=*/false);
}

void GameParts::HandleDeveloperKeys() {
  // TODO(meta): R shows the developer reward list through the reward window.
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) OpenWindow(CanvasWins::dragWordWindow);
  if (engine::Input::GetKeyDown(engine::KeyCode::I)) OpenWindow(CanvasWins::inputWindow);
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) {
    std::string json = engine::ToJson(SaveLoadGame::GetSaveOfCurrentGame());
    engine::Log::Info(json);
    engine::PlayerPrefs::SetString("SavedGame", json);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    std::string json = engine::PlayerPrefs::GetString("SavedGame", "");
    engine::Log::Info(json);
    // What the stored text has replaces the current game's; what it lacks stays as it is.
    SavedGame saved = SaveLoadGame::GetSaveOfCurrentGame();
    engine::JsonResult read = engine::FromJsonOverwrite(json, saved);
    if (!read || json.empty()) return;  // nothing saved, or not a record: the current game stays
    SaveLoadGame::ApplySavedToCurrentGame(saved);
    engine::Scenes().LoadScene(kMainMenuScene);
  }
}

void InstallGame() {
  GameManager::InstallParts(std::make_unique<GameParts>());
  RegisterStartupScenes();
}

}  // namespace tg
