/*
 * Runs the aquarium: shows the fish the player owns, pays coins for taps and presents a newly won
 * fish. The scene controller turns prebuilt containers on at start, after a matching wallet change
 * and when the new-fish window closes. Each fish has a named timer: while it runs a tap is empty,
 * and once it is over, or if there is none, a tap pays a batch and starts it again. The payment is
 * stored at once, but the wallet's announcement waits for the coin animation when there is one.
 */
#include "meta/aquarium_scene.h"

#include <algorithm>

#include "core/analytics_controller.h"
#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/i_loader.h"
#include "core/room_controller.h"
#include "core/scene_names.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "meta/fish_art.h"
#include "meta/fish_motion.h"
#include "ui/coin_adder.h"
#include "ui/flip_element.h"
#include "ui/flying_player.h"
#include "ui/skeleton_graphic.h"
#include "ui/sound_manager.h"
#include "ui/show_window.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

// ---- AquariumSceneController ----

void AquariumSceneController::Fish::Activate(ContainerType type) const {
  const engine::Ref<engine::GameObject>& c = type == ContainerType::front ? containerFront : containerBack;
  if (engine::GameObject* go = c.get()) go->SetActive(true);
}

bool AquariumSceneController::Fish::IsAvtivated(ContainerType type) const {
  const engine::Ref<engine::GameObject>& c = type == ContainerType::front ? containerFront : containerBack;
  engine::GameObject* go = c.get();
  // False for a missing container as well as a hidden one; InitFishes may then call Activate,
  // which does nothing without a container.
  return go && go->activeSelf();
}

AquariumSceneController* AquariumSceneController::Find() {
  return engine::ContextInstance<AquariumSceneController>::Find();
}

void AquariumSceneController::Awake() {
  engine::ContextInstance<AquariumSceneController>::Claim(this);
}

void AquariumSceneController::OnDestroy() {
  engine::ContextInstance<AquariumSceneController>::Clear(this);
}

void AquariumSceneController::Start() {
  GameManager* hub = GameManager::Find();
  if (IWallet* wallet = hub ? hub->Wallet() : nullptr)
    wallet_ =
        wallet->onItemUpdated().Subscribe(this, [this](const std::string& item) { OnWalletUpdate(item); });
  // Runs even without a hub or wallet; only the later updates depend on the subscription.
  InitFishes();
}

void AquariumSceneController::OnDisable() {
  wallet_.reset();
}

void AquariumSceneController::InitFishes() {
  // Can be called again at any time: it turns on owned fish that are still hidden and never hides
  // one. The front and back flags choose which of the two copies are shown.
  const std::vector<AquariumUnitType> owned = AquariumUnits::GetActiveUnits();
  using Type = Fish::ContainerType;
  for (const Fish& fish : fishes) {
    if (std::find(owned.begin(), owned.end(), fish.unitType) == owned.end()) continue;
    if (front && !fish.IsAvtivated(Type::front)) fish.Activate(Type::front);
    if (back && !fish.IsAvtivated(Type::back)) fish.Activate(Type::back);
  }
}

void AquariumSceneController::OnWalletUpdate(const std::string& item) {
  if (item != WalletItem::NoAdsOfferSeahorse) return;
  // The owned units are read again 0.1 s later, not inside the wallet's own event. The call
  // captures this, so it is bound to the controller.
  engine::Tween::DelayedCall(0.1, [this] { InitFishes(); }).BindTo(this);
}

// ---- FishCoinsControl ----

IWallet* FishCoinsControl::Wallet() const {
  // A wallet set on the component takes precedence over the hub's.
  if (wallet) return wallet;
  GameManager* hub = GameManager::Find();
  return hub ? hub->Wallet() : nullptr;
}

std::string FishCoinsControl::GetUnitTimerName() const {
  // Gives "turtle_Timer" for the turtle. Renaming a unit type changes the name, so CheckUnit would
  // miss the running timer and show the coin early.
  return engine::Format("{0}_Timer", ToString(aquariumUnitType));
}

void FishCoinsControl::OnEnable() {
  // Paired with OnDisable. In between, CheckUnit leaves the ticker when the timer is over and
  // CreateTimer joins it again.
  if (ITimerManager* timers = TimerManager::Find()) timers->AddTickerListener(this);
}

void FishCoinsControl::OnDisable() {
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void FishCoinsControl::Start() {
  // A settings row is taken or refused as a whole: an interval of 60 with -1 coins leaves both
  // earlier values in place, while 60 with 0 coins is accepted. Without a row the component's own
  // values stay.
  if (auto row = AquariumSettings::GetSettings().GetUnitSettingsOrNull(aquariumUnitType)) {
    engine::Log::Info(std::string("unitSetts:") + ToString(aquariumUnitType));
    engine::Log::Info(engine::Format("unitSetts.coin:{0}", row->coins));
    engine::Log::Info(engine::Format("unitSetts.newCoinsInSec:{0}", row->newCoinInSec));
    // A remote row without a positive interval would pay every second, a negative batch would take coins.
    if (row->newCoinInSec > 0 && row->coins >= 0) {
      timeToNewCoinInSec = row->newCoinInSec;
      coinsAmount = row->coins;
    } else {
      engine::Log::Error(engine::Format(
          "aquariumSettings: {0} has newCoinInSec {1} and coins {2}; {3} s and {4} are used",
          ToString(aquariumUnitType), row->newCoinInSec, row->coins, timeToNewCoinInSec, coinsAmount));
    }
  } else {
    engine::Log::Info(engine::Format("{0} не имеет настроек", ToString(aquariumUnitType)));
  }
  CheckUnit();
}

void FishCoinsControl::CheckUnit() {
  ITimerManager* timers = TimerManager::Find();
  Timer* timer = timers ? timers->GetTimerOrNull(GetUnitTimerName()) : nullptr;
  // No timer means no batch has been taken yet, so the fish starts with coins. The same holds when
  // there is no timer manager.
  if (!timer) {
    UpdateFish(true);
  } else if (timer->GetLeftTime() > 0) {
    UpdateFish(false);
  } else {
    // Nothing is left to wait for, so the fish leaves the ticker. The finished timer itself is
    // kept until CreateTimer renews it.
    timers->RemoveTickerListener(this);
    UpdateFish(true);
  }
}

void FishCoinsControl::UpdateFish(bool coins) {
  withCoins = coins;
  if (engine::GameObject* c = coin.get()) c->SetActive(coins);
}

void FishCoinsControl::TapFish() {
  if (!withCoins) {
    InvokeEmpty();
    return;
  }
  // Cleared before the payment, so a further tap raised by one of its listeners takes the empty
  // branch.
  withCoins = false;
  InvokeCoin();
}

// Pays without testing withCoins, so the caller must make sure that a batch is waiting.
void FishCoinsControl::CoinTap() {
  withCoins = false;
  InvokeCoin();
}

void FishCoinsControl::CreateTimer() {
  if (ITimerManager* timers = TimerManager::Find()) {
    // The fixed name makes this restart the fish's one timer instead of adding a second.
    timers->CreateTimerOrUpdateExists(GetUnitTimerName(), timeToNewCoinInSec);
    timers->AddTickerListener(this);
  }
}

void FishCoinsControl::InvokeCoin() {
  IWallet* w = Wallet();
  {
    // The new timer and the coins are one step: a stop between them must not pay twice or lose the batch.
    engine::PrefsBatch batch;
    CreateTimer();
    // Added silently so that counters do not jump before the coins have flown. With a batch of 3
    // the wallet holds 3 more from here on, and the later add of 0 only announces the new total.
    if (w) w->AddWalletItem(WalletItem::Coins, coinsAmount, /*silent=*/true);
    batch.Commit();
  }
  UpdateFish(false);
  if (CoinAdder* adder = coinAdder.get()) {
    adder->Setup(coinsAmount, coinsAmount);
    // Subscribed before the animations below start, so the final step cannot be missed. It serves
    // one payment only, and the wallet is looked up again because the step comes later.
    finalStep_ = adder->OnFinalStep.Subscribe(this, [this] {
      finalStep_.reset();
      if (IWallet* live = Wallet()) live->AddWalletItem(WalletItem::Coins, 0);
    });
  } else if (w) {
    // With no adder there is no final step to wait for, so the total is announced at once.
    w->AddWalletItem(WalletItem::Coins, 0);
  }
  if (FlyingPlayer* flying = coinsFlyingPlayer.get()) flying->Play();
  // Comes last because listeners may start adding steps to the adder, which must be set up by
  // then.
  onCoinsTap.Invoke();
}

// ---- NewAquariumUnitWindow ----

void NewAquariumUnitWindow::Setup(AquariumUnitType type, bool showButtonAquarium) {
  // Stays null when the hub, its objects or the unit list is missing, not only when the type has
  // no entry. The window can still be shown then, just without a skeleton.
  const AquariumUnit* asset = nullptr;
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  if (AquariumUnits* units = objects ? objects->AquariumUnits() : nullptr)
    asset = units->GetUnitSettingsOrNull(type);
  SkeletonGraphic* g = graphic.get();
  if (g && asset) {
    g->SetSkeletonData(asset->skeletonDataAsset);
    g->transform().SetLocalScale(asset->winScale);
    g->AnimationState().SetAnimation(0, "tailWork", true);
  } else if (g) {
    engine::Log::Error(std::string("NewAquariumUnitWindow: no asset for ") + ToString(type));
  }
  // Logged on every call, even without an asset, so Setup should run once for each fish received
  // and not to refresh the window.
  if (IAnalyticsController* analytics = hub ? hub->AnalyticsController() : nullptr) {
    AnalyticsData data;
    data.Set(AnalyticsDataName::aquariumUnit, std::string(ToString(type)));
    analytics->LogCustomEvent(AnalyticsEventName::gotFish, data);
  }
  if (engine::GameObject* button = aquariumButton.get()) button->SetActive(showButtonAquarium);
}

void NewAquariumUnitWindow::Show(Action onComplete) {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::gotFish);
  Win_Basic::Show(std::move(onComplete));
}

void NewAquariumUnitWindow::AquariumButton() {
  GameManager* hub = GameManager::Find();
  IRoomController* rooms = hub ? hub->RoomController() : nullptr;
  // The scene is loaded only when the player is in the game scene; from any other room the button
  // just closes the window.
  if (rooms && rooms->GetRootRoom() == RoomType::gameScene)
    if (ILoader* loader = hub->Loader()) loader->LoadScene(kMainMenuScene, RoomType::aquarium);
  CloseButton();
}

void NewAquariumUnitWindow::CloseButton() {
  // Shows the new fish at once if the aquarium is present. AquariumButton closes through here too.
  if (AquariumSceneController* scene = AquariumSceneController::Find()) scene->InitFishes();
  Win_Basic::CloseButton();
}

void RegisterNewAquariumUnitWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/newAquariumUnitWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    RegisterFishArt();
    engine::GameObject* card = BuildWindowCard(&root, {900, 1000});
    auto* window = root.AddComponent<NewAquariumUnitWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    Label("Title", card, "newFishTitle", 380, 64);
    Picture(Place("Glow", card, {0.5f, 0.5f}, {0, 90}, {480, 480}), "orb",
            engine::palette::Alpha(engine::palette::teal, 0.5f));
    engine::GameObject* fish = Place("Graphic", card, {0.5f, 0.5f}, {0, 90}, {420, 270});
    // Left without a skeleton, since the template serves every type; Setup fills it in.
    window->graphic = fish->AddComponent<SkeletonGraphic>();
    window->aquariumButton = Button("AquariumButton", card, "toAquarium", -250,
                                    Call(window, &NewAquariumUnitWindow::AquariumButton));
    Button("CloseButton", card, "close", -420, Call(window, &NewAquariumUnitWindow::CloseButton));
  });
}

bool ShowNewAquariumUnitWindow(AquariumUnitType type, bool showButtonAquarium) {
  // The lambda holds the parameters by reference, so it must run before this function returns.
  return ShowWindowWith<NewAquariumUnitWindow>(
      CanvasWins::newAquariumUnitWindow,
      [&](NewAquariumUnitWindow& w) { w.Setup(type, showButtonAquarium); });
}

}  // namespace tg
