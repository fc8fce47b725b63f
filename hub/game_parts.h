// The hub's parts of the whole game: the window layer's (ui/ui_parts.h) and every subsystem's services,
// the subsystems' default settings documents, and the developer keys that reach the saved game.
#pragma once

#include "ui/ui_parts.h"

namespace tg {

class GameParts : public UiParts {
 public:
  GameParts();

  std::unique_ptr<IAdController> MakeAdController() override;
  std::unique_ptr<IAdRules> MakeAdRules() override;
  std::unique_ptr<ISLNController> MakeSLNController() override;
  IReviewPrompt* ReviewPrompt() override;
  std::unique_ptr<IIAPController> MakeIAPController() override;
  void AddIAPProviders(IIAPController& controller) override;
  std::unique_ptr<IGameObjects> MakeGameObjects() override;
  void LoadAquariumUnits(IGameObjects& objects) override;
  void AddRegionLookup(engine::GameObject& hub) override;
  void AddBackend(engine::GameObject& hub) override;
  bool AnnounceNewFish(int unitType) override;
  bool OwnsAquariumUnit(int unitType) override;
  bool StoreOwnedAquariumUnit(int unitType) override;
  void SetSeahorseOwned(bool owned, bool showWindow) override;
  void AddNoAdsOfferPanel(engine::GameObject& slot, NoAdsPlace place) override;
  void HandleDeveloperKeys() override;
  IGameService* GameService() override;
  std::optional<SavedGame> SaveOfCurrentGame() override;
  bool ShowCloudLoadWindow(const SavedGame& saved) override;
};

// Everything the game needs before its first scene: the hub's parts and the start-up scenes.
void InstallGame();

}  // namespace tg
