/*
 * Decides when the no-ads banner and the seahorse time button are visible, and builds both. Each
 * component sits on a slot and toggles a child object, so it keeps receiving events while its
 * picture is hidden. The banner is decided again on each controller report and wallet change. The
 * time button waits for the hub, then for the seahorse timer, and from then on follows the ticker
 * until the time is up or the offer is bought. Pressing either one opens the purchase window for
 * its product.
 */
#include "monetisation/no_ads_offer_panel.h"

#include "core/ad_settings.h"
#include "core/game_manager.h"
#include "core/i_iap_controller.h"
#include "core/timer.h"
#include "core/wallet.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "monetisation/hub_reads.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/shop_windows.h"
#include "ui/ui_build.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using namespace hub_reads;
using namespace ui_build;

// The sea-horse offer's timer is there and has time left (whatever switches the time button off).
bool SeahorseTimerRunning() {
  ITimerManager* timers = GameManager::Instance().TimerManager();
  Timer* timer = timers ? timers->GetTimerOrNull(NoAdsOfferSettings::SEAHORSE_OFFER_TIMER) : nullptr;
  // A missing manager or timer counts as not running, so the banner isn't held back.
  return timer && !timer->IsTimeUp();
}

engine::Subscription FollowWallet(engine::Component* owner, std::function<void()> onChange) {
  IWallet* wallet = HubWallet();
  // An empty subscription tells the caller that nothing is followed yet; callers test it and can
  // try again at their next set-up.
  if (!wallet) return {};
  return wallet->onItemUpdated().Subscribe(
      owner, [onChange = std::move(onChange)](const std::string&) { onChange(); });
}

}  // namespace

// Checks run from the general to the particular: offer already owned or purchases unavailable,
// then player level, then the seahorse timer, and last the settings for the place.
bool AllowToShowNoAdsOfferBanner(NoAdsPlace place) {
  if (Flag(WalletItem::NoAdsOffer) || !PurchaseRules::IsIAP()) return false;
  if (place != NoAdsPlace::aquariumScene) {
    const int minLevel = AdSettings::GetSettings().minLevelNoAdsBanner;
    // The minimum itself is allowed: with a minimum of 10, level 9 gets no banner and level 10
    // goes on to the next checks. The aquarium skips this test.
    if (CurrentLevel() < minLevel) {
      engine::Log::Info(
          engine::Format("Показ баннера с офером noAds ниже минимального уровня ({0})", minLevel));
      return false;
    }
  }
  const NoAdsOfferSettings settings = NoAdsOfferSettings::GetSettings();
  // With the time button switched off, nothing would stand in for the aquarium banner, so a
  // running seahorse timer doesn't hide it. In the game scene the timer still does.
  if (place == NoAdsPlace::aquariumScene && settings.seahorseTimeButtonOff)
    return settings.IsAllowOfferForPlace(place);
  // While the sea-horse offer runs its own button stands where these banners would.
  if ((place == NoAdsPlace::aquariumScene || place == NoAdsPlace::gameScene) && SeahorseTimerRunning())
    return false;
  return settings.IsAllowOfferForPlace(place);
}

void NoAdsOfferPanel::Start() {
  // Hidden until the first decision, so the banner can't flash up for a player who shouldn't see
  // it.
  if (engine::GameObject* shown = banner.get()) shown->SetActive(false);
  IIAPController* iap = GameManager::Instance().IAPController();
  if (!iap) return;
  // The controller counts as initialized once its stand-in has answered, before the provider choice
  // that decides whether purchases are available: each report of its start (whatever the result)
  // decides again.
  initialized_ = iap->OnInitializeCompleted().Subscribe(this, [this](bool) { SetUp(); });
  // A controller that is ready by now is handled at once; the subscription above covers later
  // reports.
  if (iap->IsInitialized()) SetUp();
}

void NoAdsOfferPanel::SetUp() {
  Decide();
  // SetUp may run several times. The test keeps one wallet subscription, and tries again if there
  // was no wallet before.
  if (!wallet_) wallet_ = FollowWallet(this, [this] { Decide(); });
}

void NoAdsOfferPanel::Decide() {
  if (engine::GameObject* shown = banner.get()) shown->SetActive(AllowToShowNoAdsOfferBanner(place));
}

void NoAdsOfferPanel::OnDestroy() {
  initialized_.reset();
  wallet_.reset();
}

void NoAdsOfferPanel::PressButton() {
  PurchaseRules::ShowPurchaseWindow(InappProductName::no_ads_offer);
}

void NoAdOfferTimeButton::Start() {
  Show(false);
  GameManager* hub = GameManager::Find();
  if (!hub) return;
  // Setting up needs the hub's managers, so a hub that isn't ready yet is waited for, and that
  // subscription is dropped after its first report.
  if (hub->IsInitiliazed()) {
    SetUp();
    return;
  }
  hubReady_ = hub->OnSetupCompleted().Subscribe(this, [this] {
    hubReady_.reset();
    SetUp();
  });
}

void NoAdOfferTimeButton::SetUp() {
  // Purchases become available only with the controller's provider choice: its report sets up again.
  if (!initialized_) {
    if (IIAPController* iap = GameManager::Instance().IAPController())
      initialized_ = iap->OnInitializeCompleted().Subscribe(this, [this](bool) {
        // following_ is never cleared, so once the button has started following the offer, later
        // reports don't bring it back after it was hidden.
        if (!following_) SetUp();
      });
  }
  // Leaving here keeps the subscription made above, so a later controller report runs these checks
  // again.
  if (!PurchaseRules::IsIAP() || NoAdsOfferSettings::GetSettings().seahorseTimeButtonOff ||
      PurchaseRules::IsNoAdsOffer())
    return;
  if (NoAdsOfferSettings::IsSeahorseOfferActive()) {
    Follow();
    return;
  }
  ITimerManager* timers = GameManager::Instance().TimerManager();
  if (!timers) return;
  // The offer may start while this scene is open, for example from a refusal in the offer window.
  // Other new timers are ignored, and the wait ends with the first match.
  newTimer_ = timers->OnNewTimer().Subscribe(this, [this](Timer& timer) {
    if (timer.ID != NoAdsOfferSettings::SEAHORSE_OFFER_TIMER) return;
    newTimer_.reset();
    Follow();
  });
}

// Shown while the offer runs: ticks every second and hides once the offer is bought.
void NoAdOfferTimeButton::Follow() {
  following_ = true;
  Show(true);
  if (ITimerManager* timers = GameManager::Instance().TimerManager()) timers->AddTickerListener(this);
  // Shows the time at once instead of after the first tick. It must come after AddTickerListener:
  // if the time is already up, it removes the listener, which wouldn't work before the listener
  // was added.
  UpdateListener();
  if (wallet_) return;
  wallet_ = FollowWallet(this, [this] {
    // The callback runs on a change to any wallet item, so ownership of the offer is checked
    // before hiding.
    if (PurchaseRules::IsNoAdsOffer()) {
      Show(false);
      LeaveTicker();
    }
  });
}

void NoAdOfferTimeButton::Show(bool shown) {
  if (engine::GameObject* go = button.get()) go->SetActive(shown);
}

std::string NoAdOfferTimeButton::GetId() const {
  return NoAdsOfferSettings::SEAHORSE_OFFER_TIMER;
}

void NoAdOfferTimeButton::UpdateListener() {
  ITimerManager* timers = GameManager::Instance().TimerManager();
  Timer* timer = timers ? timers->GetTimerOrNull(NoAdsOfferSettings::SEAHORSE_OFFER_TIMER) : nullptr;
  // Without the timer the button and its last text stay as they are.
  if (!timer) return;
  const double left = timer->GetLeftTime();
  if (timerText) timerText->SetText(TimerManager::GetFormatTime(left, TimeFormat::hms));
  // Zero counts as expired: the final time is written, then the button is hidden and the ticks
  // stop.
  if (left <= 0) {
    Show(false);
    LeaveTicker();
  }
}

void NoAdOfferTimeButton::LeaveTicker() {
  // OnDestroy calls this too, so a manager that no longer exists is accepted.
  if (ITimerManager* timers = TimerManager::Find()) timers->RemoveTickerListener(this);
}

void NoAdOfferTimeButton::OnDestroy() {
  LeaveTicker();
  initialized_.reset();
  hubReady_.reset();
  newTimer_.reset();
  wallet_.reset();
}

void NoAdOfferTimeButton::PressButton() {
  PurchaseRules::ShowPurchaseWindow(InappProductName::no_ads_seahorse);
}

NoAdsOfferPanel* BuildNoAdsOfferPanel(engine::GameObject& slot, NoAdsPlace place) {
  auto* panel = slot.AddComponent<NoAdsOfferPanel>();
  panel->place = place;
  engine::GameObject* strip = Cover("NoAdsOfferPanel", &slot);
  Picture(strip, "rounded:0.3", pal::deepNavy, true);
  Clickable(strip, Call(panel, &NoAdsOfferPanel::PressButton));
  OfferPicture(Place("Sea", strip, {0, 0.5f}, {95, 0}, {150, 100}), false);
  engine::GameObject* text = Cover("Text", strip, 12);
  // The left inset of 190 keeps the text clear of the picture, which is 150 wide and placed at 95.
  text->transform().SetOffsetMin({190, 12});
  Fit(WriteKey(text, "noAdsOfferBanner", 40, pal::pearl), 22);
  // The banner is the strip and not the slot, so hiding it leaves the panel component's object
  // active.
  panel->banner = strip;
  return panel;
}

NoAdOfferTimeButton* BuildNoAdOfferTimeButton(engine::GameObject* canvas, engine::Vector2 offset) {
  engine::GameObject* slot = Place("NoAdOfferTimeButton", canvas, {0, 1}, offset, {170, 170});
  auto* timeButton = slot->AddComponent<NoAdOfferTimeButton>();
  engine::GameObject* button = PictureButton("Button", slot, {0.5f, 0.5f}, {}, {170, 170}, "orb", pal::coral,
                                             Call(timeButton, &NoAdOfferTimeButton::PressButton));
  Picture(Place("Gift", button, {0.5f, 0.5f}, {0, 10}, {100, 100}), "gift", engine::Color::white());
  engine::GameObject* caption = Place("Timer", button, {0.5f, 0}, {0, -30}, {240, 60});
  timeButton->timerText = Fit(Write(caption, "", 40, pal::pearl), 24);
  timeButton->button = button;
  return timeButton;
}

}  // namespace tg
