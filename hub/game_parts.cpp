/*
 * Supplies the concrete classes behind the hub's interfaces and installs them. InstallGame hands a
 * GameParts to GameManager and then registers the scenes. The Make methods return fresh objects
 * that the caller owns, while the Add methods attach components, providers or a panel to an object
 * passed in. The other methods are thin bridges to the aquarium, login, window and save code, some
 * of them turning a plain int into the aquarium's enum.
 */
#include "hub/game_parts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "accounts/facebook_login_controller.h"
#include "accounts/game_service_controller.h"
#include "accounts/geo_loc.h"
#include "accounts/google_play_games_controller.h"
#include "accounts/login_controller.h"
#include "accounts/provider_sign_in_window.h"
#include "accounts/rate_window.h"
#include "accounts/sln_controller.h"
#include "core/aquarium_kinds.h"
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
#include "hub/cloud_load_window.h"
#include "hub/game_objects.h"
#include "hub/save_load_game.h"
#include "hub/startup_scenes.h"
#include "leagues/league_settings.h"
#include "meta/aquarium_scene.h"
#include "meta/aquarium_units.h"
#include "meta/boosters.h"
#include "meta/boosters_settings.h"
#include "minigames/pirates_settings.h"
#include "monetisation/ad_controller.h"
#include "monetisation/game_state_ad_rules.h"
#include "monetisation/iap_controller.h"
#include "monetisation/iap_provider_default_store.h"
#include "monetisation/iap_provider_xsolla.h"
#include "monetisation/no_ads_offer_panel.h"
#include "monetisation/yoomoney_example.h"
#include "monetisation/yoomoney_iap_provider.h"

namespace tg {

// Each default is the JSON of a default-constructed settings object, so a changed default in the
// struct reaches the document without an edit here. Running in the constructor puts all six in
// place before InstallGame hands the parts over.
GameParts::GameParts() {
  GameSettings& settings = SettingsController::Current().settings;
  settings.SetDefault(SettName::additionalWords, AdditionalWords().ToJSON());
  settings.SetDefault(SettName::boostersSettings, BoostersSettings().ToJSON());
  settings.SetDefault(SettName::aquariumSettings, AquariumSettings().ToJSON());
  settings.SetDefault(SettName::notificationSettings, SLNSettings().ToJSON());
  settings.SetDefault(SettName::piratesSettings, PiratesSettings().ToJSON());
  settings.SetDefault(SettName::leaguesSettings, LeaguesSettings().ToJSON());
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

// Gives the shared RateWindow and not a new object, so ownership stays with RateWindow, unlike in
// the Make methods.
IReviewPrompt* GameParts::ReviewPrompt() {
  RateWindow& review = RateWindow::Current();
  // Set only while empty, so a check installed earlier is kept and repeated calls change nothing.
  if (!review.host().anyBoosterActive)
    review.host().anyBoosterActive = [] { return Boosters::IsAnyBoosterActive(); };
  return &review;
}

std::unique_ptr<IIAPController> GameParts::MakeIAPController() {
  auto controller = std::make_unique<IAPController>();
  // The region lookup service; TG_COUNTRY_CODE (two letters) overrides it, for the payment tests.
  controller->SetRegionLookup([](std::function<void(const std::string&)> answer) {
    // The variable wins whenever it is set, even to something unusable: "DE" answers "DE", while
    // "DEU" or "1A" answers an empty code, and the lookup service is not asked in either case.
    if (const char* env = std::getenv("TG_COUNTRY_CODE")) {
      const std::string code = env;
      // The size is tested first, so the two index reads stay inside the string. The casts are
      // needed because std::isalpha is undefined for negative values, which a plain char can hold.
      const bool twoLetters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                              std::isalpha(static_cast<unsigned char>(code[1]));
      engine::Log::Info("GeoLoc: код региона [" + (twoLetters ? code : std::string()) + "]");
      return answer(twoLetters ? code : "");
    }
    // The hub is looked up when the region is asked for, not when the controller is made. With no
    // hub, or no GeoLoc on it, the answer is an empty code at once.
    GameManager* hub = GameManager::Find();
    GeoLoc* geo = hub ? hub->gameObject()->GetComponent<GeoLoc>() : nullptr;
    if (!geo) return answer("");
    // The callback holds its own copy of answer, so it stays valid even if the location arrives
    // after this lambda has returned.
    geo->GetLocInfo([answer](const GeoLoc::Responce& found) { answer(found.countryCode); });
  });
  return controller;
}

void GameParts::AddIAPProviders(IIAPController& controller) {
  controller.AddProvider(std::make_unique<IAPDummy>());
  controller.AddProvider(std::make_unique<IAPProviderDefaultStore>());
  // Each starts only when its payment server is configured, and otherwise answers false at once.
  controller.AddProvider(std::make_unique<IAPProviderXsolla>());
  controller.AddProvider(std::make_unique<YoomoneyIAPProvider>());
}

std::unique_ptr<IGameObjects> GameParts::MakeGameObjects() {
  return std::make_unique<GameObjects>();
}

// The cast is unchecked, so objects must be the GameObjects that MakeGameObjects returned; any
// other IGameObjects here would be undefined behaviour.
void GameParts::LoadAquariumUnits(IGameObjects& objects) {
  static_cast<GameObjects&>(objects).LoadAquariumUnits();
}

// When hub is GameManager's own object, this is the component that the lookup in MakeIAPController
// finds.
void GameParts::AddRegionLookup(engine::GameObject& hub) {
  hub.AddComponent<GeoLoc>();
}

void GameParts::AddBackend(engine::GameObject& hub) {
  hub.AddComponent<FirebaseController>();
  hub.AddComponent<GooglePlayGamesController>();
  hub.AddComponent<GameServiceController>();
  hub.AddComponent<LoginController>();
  hub.AddComponent<FacebookLoginController>();
  ServeFacebookLoginPage();
}

// Taking the seahorse away never opens the window, whatever showWindow says.
void GameParts::SetSeahorseOwned(bool owned, bool showWindow) {
  if (!owned) {
    AquariumUnits::RemoveUnit(AquariumUnitType::seaHorse);
    return;
  }
  // The arguments are the kind, the current progress and the complete flag: the unit is stored as
  // finished, with nothing left to collect.
  AquariumUnits::StorePlayerAquariumUnit(StoredAquariumUnit(AquariumUnitType::seaHorse, 0, true));
  if (showWindow) ShowNewAquariumUnitWindow(AquariumUnitType::seaHorse, /*showButtonAquarium=*/true);
}

void GameParts::AddNoAdsOfferPanel(engine::GameObject& slot, NoAdsPlace place) {
  BuildNoAdsOfferPanel(slot, place);
}

// The int is cast without a range test, so the caller passes a known kind. The window comes
// without its aquarium button, unlike the one for the seahorse.
bool GameParts::AnnounceNewFish(int unitType) {
  return ShowNewAquariumUnitWindow(static_cast<AquariumUnitType>(unitType), /*showButtonAquarium=*/false);
}

// Fetches the active units anew on each call, so a unit stored or removed a moment ago counts; an
// empty list gives false.
bool GameParts::OwnsAquariumUnit(int unitType) {
  const std::vector<AquariumUnitType> owned = AquariumUnits::GetActiveUnits();
  return std::find(owned.begin(), owned.end(), static_cast<AquariumUnitType>(unitType)) != owned.end();
}

bool GameParts::StoreOwnedAquariumUnit(int unitType) {
  // Guards the cast below: a number that is no known kind is refused with false and nothing is
  // stored.
  if (!IsAquariumUnitKind(unitType)) return false;
  AquariumUnits::StorePlayerAquariumUnit(
      StoredAquariumUnit(static_cast<AquariumUnitType>(unitType), 0, true));
  return true;
}

// Each key is tested on its own and not in an else chain, so several pressed in one frame all act,
// in this order. With S and L together the copy is written before it is read back.
void GameParts::HandleDeveloperKeys() {
  // TODO(meta): R shows the developer reward list through the reward window.
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) OpenWindow(CanvasWins::dragWordWindow);
  // The payment test screen, which works only with the payment sandbox on.
  if (engine::Input::GetKeyDown(engine::KeyCode::Y) && YoomoneyExample::Allowed()) {
    engine::Scenes().LoadScene(kYoomoneyExampleScene);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::I)) OpenWindow(CanvasWins::inputWindow);
  if (engine::Input::GetKeyDown(engine::KeyCode::M)) OpenWindow(CanvasWins::multiplayerDevWindow);
  // The notification planner's stored sessions and the push time it would choose.
  if (engine::Input::GetKeyDown(engine::KeyCode::N)) OpenWindow(CanvasWins::slnViewerWindow);
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) SaveLoadGame::SaveToLocal();
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) SaveLoadGame::LoadFromLocal();
}

// Null both when there is no LoginController and when it holds no service, so the caller has to
// test the result.
IGameService* GameParts::GameService() {
  LoginController* login = LoginController::Instance();
  return login ? login->gameServiceController.get() : nullptr;
}

std::optional<SavedGame> GameParts::SaveOfCurrentGame() {
  return SaveLoadGame::GetSaveOfCurrentGame();
}

bool GameParts::ShowCloudLoadWindow(const SavedGame& saved) {
  return CloudLoadWindow::Show(saved);
}

// Registering a scene only stores its builder, which runs when the scene is loaded; by then the
// parts are installed.
void InstallGame() {
  GameManager::InstallParts(std::make_unique<GameParts>());
  RegisterStartupScenes();
  RegisterYoomoneyExampleScene();
}

}  // namespace tg
