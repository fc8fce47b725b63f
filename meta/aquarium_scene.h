// The main menu's aquarium: the owned fish shown in their front and back layers, the coin each fish
// makes on its own timer, and the window that announces a new fish.
#pragma once

#include <string>
#include <vector>

#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/aquarium_units.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
}

namespace tg {

class CoinAdder;
class FlyingPlayer;
class IWallet;
class SkeletonGraphic;

class AquariumSceneController : public engine::Component {
 public:
  struct Fish {
    enum class ContainerType { front = 0, back = 1 };
    AquariumUnitType unitType = AquariumUnitType::none;
    engine::Ref<engine::GameObject> containerFront;
    engine::Ref<engine::GameObject> containerBack;

    void Activate(ContainerType type) const;
    bool IsAvtivated(ContainerType type) const;
  };

  bool front = true;
  bool back = true;
  std::vector<Fish> fishes;

  // The scene's controller, active or not; null outside the aquarium.
  static AquariumSceneController* Find();

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void OnDisable() override;
  // Shows every owned fish; a fish shown stays until the scene is loaded again.
  void InitFishes();
  void OnWalletUpdate(const std::string& item);

 private:
  engine::Subscription wallet_;
};

class FishCoinsControl : public engine::Component, public ITickerListener {
 public:
  AquariumUnitType aquariumUnitType = AquariumUnitType::none;
  int timeToNewCoinInSec = 3600;
  int coinsAmount = 1;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<CoinAdder> coinAdder;
  engine::Ref<FlyingPlayer> coinsFlyingPlayer;
  engine::Event<> onEmptyTap;
  engine::Event<> onCoinsTap;
  bool withCoins = false;
  bool tapped = false;
  // Where coins are credited; null: the hub's wallet.
  IWallet* wallet = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void TapFish();
  void CoinTap();
  void InvokeEmpty() { onEmptyTap.Invoke(); }

  std::string GetId() const override { return GetUnitTimerName(); }
  void UpdateListener() override { CheckUnit(); }
  void RemoveListener(const std::string&) override {}

  void CheckUnit();
  void UpdateFish(bool coins);
  // Credits the batch and restarts the timer in one write; the flight that follows only shows it.
  void InvokeCoin();
  void CreateTimer();
  std::string GetUnitTimerName() const;

 private:
  IWallet* Wallet() const;
  engine::Subscription finalStep_;
};

class NewAquariumUnitWindow : public Win_Basic {
 public:
  engine::Ref<SkeletonGraphic> graphic;
  engine::Ref<engine::GameObject> aquariumButton;

  void Setup(AquariumUnitType type, bool showButtonAquarium);
  void Show(Action onComplete) override;
  void AquariumButton();
  void CloseButton() override;
};

// The window template "Windows/Wins/newAquariumUnitWindow".
void RegisterNewAquariumUnitWindow();
// Opens the window for a fish just earned; false when it cannot be made.
bool ShowNewAquariumUnitWindow(AquariumUnitType type, bool showButtonAquarium);

// The aquarium over the whole of `parent`: water, sand, weed, the fish of every kind in their layers
// (hidden until owned) and the controller that shows them.
AquariumSceneController* BuildAquarium(engine::GameObject* parent);

}  // namespace tg
