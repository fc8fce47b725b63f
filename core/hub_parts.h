// What the layers above core give the hub while it builds. The game installs them all
// (hub/game_parts.h); a test of a lower layer installs the parts that its layer has, and the hub goes
// without the rest: each default below leaves its part out.
#pragma once

#include <memory>
#include <optional>

#include "core/ad_rules.h"
#include "core/canvas_wins.h"
#include "core/game_entity_type.h"
#include "core/i_ad_controller.h"
#include "core/i_game_objects.h"
#include "core/i_iap_controller.h"
#include "core/i_review_prompt.h"
#include "core/i_sln_controller.h"
#include "core/no_ads_place.h"
#include "core/saved_game.h"

namespace engine {
class GameObject;
}

namespace tg {

class IGameService;
class ILoader;

class IHubParts {
 public:
  virtual ~IHubParts() = default;

  virtual std::unique_ptr<IAdController> MakeAdController() { return nullptr; }
  // The advertisement and offer rules of GameStateTools; none keeps the rules under which nothing is due.
  virtual std::unique_ptr<IAdRules> MakeAdRules() { return nullptr; }
  // The scene loader: a component on the hub's object.
  virtual ILoader* AddLoader(engine::GameObject& /*hub*/) { return nullptr; }
  virtual std::unique_ptr<ISLNController> MakeSLNController() { return nullptr; }
  // The review prompt and its rate dialog; none leaves the prompt never due and the rate button hidden.
  virtual IReviewPrompt* ReviewPrompt() { return nullptr; }
  virtual std::unique_ptr<IIAPController> MakeIAPController() { return nullptr; }
  // The purchase providers, in the order the controller tries them.
  virtual void AddIAPProviders(IIAPController& /*controller*/) {}
  virtual std::unique_ptr<IGameObjects> MakeGameObjects() { return nullptr; }
  virtual void LoadAquariumUnits(IGameObjects& /*objects*/) {}
  // The region lookup: a component on the hub's object.
  virtual void AddRegionLookup(engine::GameObject& /*hub*/) {}
  // The backend connection and the sign-in: components on the hub's object that start their work when
  // the game objects are built.
  virtual void AddBackend(engine::GameObject& /*hub*/) {}
  // The effects player reads the Sound option; it lives on the hub, so that it is there in every scene.
  virtual void LoadSoundOptions(engine::GameObject& /*hub*/) {}
  // What tells the player that progress cannot be saved: a component on the hub's object.
  virtual void AddStorageNotice(engine::GameObject& /*hub*/) {}
  // The on-screen log console of developer mode: components on the hub's object.
  virtual void AddDeveloperConsole(engine::GameObject& /*hub*/) {}
  // Opens the window of that id; false when nothing opens (no window layer, or no such window).
  virtual bool OpenWindow(CanvasWins /*id*/) { return false; }
  // Opens the info window of a reward kind; false when nothing opens.
  virtual bool ShowEntityInfoWindow(GameEntityType /*type*/) { return false; }
  // Announces a fish just stored as owned (the new-fish window of that kind, without its aquarium
  // button); false when the build has no aquarium to show it.
  virtual bool AnnounceNewFish(int /*unitType*/) { return false; }
  // Whether the player owns the aquarium unit of that kind (a bought or earned fish).
  virtual bool OwnsAquariumUnit(int /*unitType*/) { return false; }
  // Stores the unit of that kind as owned (complete); false when the build has no aquarium.
  virtual bool StoreOwnedAquariumUnit(int /*unitType*/) { return false; }
  // The sea-horse of the ad-free offer: owned stores it as a complete aquarium unit (with its new-fish
  // window, aquarium button shown, when showWindow); not owned removes it.
  virtual void SetSeahorseOwned(bool /*owned*/, bool /*showWindow*/) {}
  // The no-ads offer banner of a screen, filling `slot`; without purchases the slot stays empty.
  virtual void AddNoAdsOfferPanel(engine::GameObject& /*slot*/, NoAdsPlace /*place*/) {}
  // The sign-in's game service (Play Games), with the saved game of the cloud save; none without one.
  virtual IGameService* GameService() { return nullptr; }
  // The cloud save's record of the current game; none when the build cannot make one.
  virtual std::optional<SavedGame> SaveOfCurrentGame() { return std::nullopt; }
  // The restore offer: the window with that record; false when it does not open.
  virtual bool ShowCloudLoadWindow(const SavedGame& /*saved*/) { return false; }
  // The developer keys whose work lies above core; called every frame in developer mode.
  virtual void HandleDeveloperKeys() {}
};

}  // namespace tg
