/*
 * Decides when interstitials, the banner and the no-ads offer may appear, and counts the ads that
 * were shown. An interstitial passes the purchase and settings checks, then the minimum level,
 * then the spacing by levels or by timer; its result updates the wallet counter and restarts the
 * timer. A completed rewarded video sets a session flag that makes the spacing check refuse one
 * interstitial. Settings and hub parts are fetched again on each call, so the class holds no state
 * of its own.
 */
#include "monetisation/game_state_ad_rules.h"

#include <cstdlib>

#include "core/ad_settings.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_iap_controller.h"
#include "core/purchase_events.h"
#include "core/temp_variables.h"
#include "core/tenjin_provider.h"
#include "core/timer_manager.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "monetisation/banner_simulator.h"
#include "monetisation/hub_reads.h"
#include "monetisation/no_ad_offer_window.h"
#include "monetisation/no_ads_offer_settings.h"
#include "monetisation/purchase_rules.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

using namespace hub_reads;

void RefreshAmplitude() {
  if (GameStateTools* tools = GameManager::Instance().GameStateTools())
    tools->UpdateAmplitudeUserProperties();
}
// Hands the analytics service the video's event, sent when the ad starts (or its failure event).
void ListenAndLog(AnalyticsEventName name, const AnalyticsData& data) {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->ListenAndLogVideoAd(name, data);
}
// Null both without a timer manager and before the first interstitial has set the timer; the
// spacing check reads either as no wait.
Timer* InterstitialTimer() {
  ITimerManager* timers = GameManager::Instance().TimerManager();
  return timers ? timers->GetTimerOrNull(GameStateAdRules::kInterstitialTimer) : nullptr;
}

}  // namespace

void GameStateAdRules::ShowInterstitial(AnalyticsPlace place, int levelId, std::function<void(bool)> after,
                                        bool forceSkip) {
  // Each way out of this method goes through `done`, so a caller that waits to continue hears true
  // or false on refusals too.
  auto done = [after](bool shown) {
    if (after) after(shown);
  };
  if (forceSkip) {
    engine::Log::Info("Интерстишиалы: флаг принудительного пропуска.");
    return done(false);
  }
  // The order matters: the last check consumes the skip flag, so it must run only when the first
  // two have passed. A refusal by level leaves the flag for a later attempt.
  if (!IsInterstitialsActive() || !InterstitialMinLevelCondition() || !TimeToShowIntertitialAfterLevel())
    return done(false);
  IAdController* ads = GameManager::Instance().AdController();
  if (!ads) return done(false);
  engine::Log::Info(engine::Format("Интерстишиал, place[{0}]: все условия выполнены.", ToString(place)));
  // The number this ad will have if it is shown. With 12 stored, the event carries 13, and 13 is
  // written only once the ad has not failed.
  const int counter = Counter(WalletItem::InterstitialCounter) + 1;
  AnalyticsData data{{"place", std::string(ToString(place))},
                     {"level", std::to_string(levelId)},
                     {"interstitialCounter", counter}};
  // Handed over before the show call, because the service has to be listening when the ad starts
  // or fails.
  ListenAndLog(AnalyticsEventName::InterstitialVideo, data);
  ads->ShowInterstitial(std::string(ToString(place)), [this, counter, done](AdState state) {
    engine::Log::Info(engine::Format("Интерстишиал показан с результатом:{0}", ToString(state)));
    // A failed ad leaves the counter, the timer and the session count alone, so the next attempt
    // is not delayed by it. Any other state counts as shown.
    if (state == AdState::failed) return done(false);
    if (IWallet* wallet = HubWallet()) wallet->SetValue(WalletItem::InterstitialCounter, counter);
    SetNewInterstitialAfterLevelTimer();
    if (TempVariables* temp = GameManager::Instance().TempVariables()) ++temp->sessionInterstitialCounter;
    RefreshAmplitude();
    // Compared for equality against the counter just stored, so a marker goes out when the count
    // reaches exactly 13, 20 or 32 and other counts send nothing.
    const char* marker = counter == 13   ? "tj_interstitial_marker_a"
                         : counter == 20 ? "tj_interstitial_marker_b"
                         : counter == 32 ? "tj_interstitial_marker_c"
                                         : nullptr;
    IAnalyticsController* analytics = GameManager::Instance().AnalyticsController();
    if (auto* tenjin = analytics
                           ? dynamic_cast<TenjinProvider*>(analytics->GetProviderOrNull(ProviderName::tenjin))
                           : nullptr;
        tenjin && marker)
      tenjin->SendUniqueEvent(marker);
    done(true);
  });
}

bool GameStateAdRules::IsInterstitialsActive() {
  const AdSettings settings = AdSettings::GetSettings();
  // The first reason that applies is the one logged, and null means interstitials are on. A
  // purchase of any kind counts only while anyPurchaseDisablesAds is set; the no-ads offer counts
  // regardless.
  const char* off = Flag(WalletItem::DisableInterstitial) ? "Интерстишиалы отключены в режиме разработчика"
                    : !settings.showInterstitial ? "Интерстишиалы отключены в настройках"
                    : Flag(WalletItem::NoAdsOffer) ? "Юзер покупал noAdsOffer, интерстишиалы отключены"
                    : settings.anyPurchaseDisablesAds && Flag(WalletItem::UserMadePurchase)
                        ? "Юзер совершал покупку, интерстишиалы отключены"
                        : nullptr;
  if (off) engine::Log::Info(off);
  return !off;
}

int GameStateAdRules::HowManyLevelsPassed() {
  // The current level is not passed yet: on level 5 the answer is 4. Without the game state tools
  // the level reads as 0 and this gives -1.
  return CurrentLevel() - 1;
}

bool GameStateAdRules::InterstitialMinLevelCondition() {
  const int start = AdSettings::GetSettings().startInterstitialLevel;
  // With startInterstitialLevel 3, level 3 has 2 passed and is refused, while level 4 has 3 and is
  // accepted.
  if (HowManyLevelsPassed() >= start) return true;
  engine::Log::Info(engine::Format("Интерстишиал: условие минимального уровня ({0}) не выполнено.", start));
  return false;
}

bool GameStateAdRules::TimeToShowIntertitialAfterLevel() {
  TempVariables* temp = GameManager::Instance().TempVariables();
  if (temp && temp->skipNextInterstitial) {
    // Cleared on reading, so one rewarded video excuses one interstitial however many videos were
    // watched before it. This makes the method unfit for a mere query.
    temp->skipNextInterstitial = false;
    engine::Log::Info("Интерстишиал: установлен флаг пропуска интерстишиала");
    return false;
  }
  const AdSettings settings = AdSettings::GetSettings();
  // The two spacings exclude each other: when counting by levels the timer is not looked at, and
  // SetNewInterstitialAfterLevelTimer does not set it.
  if (settings.useDelayInterstitialInLevels) {
    const int spacing = std::abs(settings.delayBetweenInterstitialInLevels);
    const int passed = temp ? temp->sessionLevelPassed : 0;
    // With a spacing of 3, the 3rd and 6th level of the session pass and the 4th does not. The
    // zero tests prevent a division by zero and an ad before any level of the session is passed.
    if (spacing != 0 && passed != 0 && passed % spacing == 0) return true;
    engine::Log::Info(engine::Format(
        "Интерстишиал: условие кол-ва уровней между показами [{0}] не выполнено. Пройдено: {1} уровней",
        settings.delayBetweenInterstitialInLevels, passed));
    return false;
  }
  Timer* timer = InterstitialTimer();
  // No timer means no interstitial has started one yet, so the first is not held back.
  if (!timer || timer->IsTimeUp()) return true;
  engine::Log::Info(engine::Format("Интерстишиал: условие таймера не выполнено. Осталось: {0} сек",
                                   static_cast<int>(timer->GetLeftTime())));
  return false;
}

void GameStateAdRules::SetNewInterstitialAfterLevelTimer() {
  const AdSettings settings = AdSettings::GetSettings();
  if (settings.useDelayInterstitialInLevels) return;
  ITimerManager* timers = GameManager::Instance().TimerManager();
  if (!timers) return;
  // Creates or updates under one name, so a new interstitial restarts the wait instead of adding a
  // second timer.
  Timer* timer =
      timers->CreateTimerOrUpdateExists(kInterstitialTimer, settings.delayBetweenInterstitialInSec);
  engine::Log::Info(engine::Format("Установлен таймер интерстишиала, осталось:{0}",
                                   timer ? static_cast<int>(timer->GetLeftTime()) : 0));
}

void GameStateAdRules::ShowRewarded(AnalyticsPlace place, int levelId, std::function<void(bool)> afterReward,
                                    std::optional<AnalyticsData> data) {
  // As with interstitials, the next number is computed and reported first, and stored only when
  // the video was completed.
  const int counter = Counter(WalletItem::RewardedCounter) + 1;
  AnalyticsData sent =
      data ? *data
           : AnalyticsData{{"place", std::string(ToString(place))}, {"level", std::to_string(levelId)}};
  // Added to the caller's own data as well, so each rewarded event carries the counter.
  sent.Set("rewardedCounter", counter);
  ListenAndLog(AnalyticsEventName::RewardedVideo, sent);
  // The answer is handed to AfterOneUnscaledFrame instead of being called from inside the ad
  // callback, and a missing ad controller answers the same way.
  auto answer = [afterReward](bool completed) {
    AfterOneUnscaledFrame([afterReward, completed] {
      if (afterReward) afterReward(completed);
    });
  };
  IAdController* ads = GameManager::Instance().AdController();
  if (!ads) return answer(false);
  ads->ShowRewarded(std::string(ToString(place)), [counter, answer](AdState state) {
    // Only `completed` earns the reward; any other state answers false and changes neither the
    // counter nor the skip flag.
    const bool completed = state == AdState::completed;
    if (completed) {
      if (IWallet* wallet = HubWallet()) wallet->SetValue(WalletItem::RewardedCounter, counter);
      if (TempVariables* temp = GameManager::Instance().TempVariables()) temp->skipNextInterstitial = true;
      RefreshAmplitude();
    }
    answer(completed);
  });
}

void GameStateAdRules::ListenToAdEvents(AdEventListener onAdEvent) {
  if (IAdController* ads = GameManager::Instance().AdController()) ads->SetOnAdEvent(std::move(onAdEvent));
}

bool GameStateAdRules::IsBannerActive() {
  const AdSettings settings = AdSettings::GetSettings();
  const int level = CurrentLevel();
  // An empty string stands for "no reason to hide". The level test comes last, so its message
  // appears only when settings and purchases allow the banner.
  std::string off = !settings.showBanner ? "Показ баннера отключён в настройках"
                    : Flag(WalletItem::NoAdsOffer) ? "Юзер покупал noAdsOffer, баннер отключен"
                    : settings.anyPurchaseDisablesAds && Flag(WalletItem::UserMadePurchase)
                        ? "Юзер совершал покупку, баннер отключен"
                    : level < settings.bannerMinLevel
                        ? engine::Format(
                              "Не достигнут минимальный уровень для показа баннера (текущий:{0}, "
                              "мин:{1}), баннер отключен",
                              level, settings.bannerMinLevel)
                        : "";
  if (!off.empty()) engine::Log::Info(off);
  return off.empty();
}

void GameStateAdRules::ShowBanner() {
  BannerSimulator::Instance().ShowBanner();
}

bool GameStateAdRules::IsNoAdsOffer() {
  return PurchaseRules::IsNoAdsOffer();
}

bool GameStateAdRules::IsIAP() {
  return PurchaseRules::IsIAP();
}

bool GameStateAdRules::ItIsTimeToOffer() {
  // Does not stop at the first refusal, so the log names each condition that failed.
  bool due = true;
  if (!IsIAP()) {
    engine::Log::Info("noAdsOffer: покупки недоступны, не показываем");
    due = false;
  }
  if (IsNoAdsOffer()) {
    engine::Log::Info("noAdsOffer уже был куплен, не показываем");
    due = false;
  }
  const int level = CurrentLevel();
  if (!NoAdsOfferSettings::GetSettings().IsOfferLevel(level, GameManager::Instance().GameLanguage())) {
    engine::Log::Info(engine::Format("Не показываем оффер после текущего уровня ({0})", level));
    due = false;
  }
  return due;
}

void GameStateAdRules::ShowNoAdsOffer(std::function<void()> onClose) {
  IIAPController* iap = GameManager::Instance().IAPController();
  // The window is created only when purchases are initialized; otherwise there would be nothing to
  // sell in it.
  engine::GameObject* content =
      iap && iap->IsInitialized() ? WinStorage::GetWindowByName(CanvasWins::noAdsOfferWindow) : nullptr;
  auto* window = content ? content->GetComponent<NoAdOfferWindow>() : nullptr;
  if (!window) {
    engine::Log::Info("No ads offer: сервис покупок не инициализирован.");
    // Content without the expected component is not handed to the window manager, so it is
    // destroyed here.
    if (content) engine::Destroy(content);
    // The caller still gets its onClose and can go on, but the level is not stored as offered
    // because no offer was seen.
    if (onClose) onClose();
    return;
  }
  // Every way out counts the level as offered in this language.
  window->closeAction = [onClose] {
    // Level and language are read when the window closes, not when it opens.
    NoAdsOfferSettings::GetSettings().StoreLevelAsOffered(CurrentLevel(),
                                                          GameManager::Instance().GameLanguage());
    if (onClose) onClose();
  };
  WindowsManager::instance().CreateWindow(content).Show();
}

void GameStateAdRules::SetPurchasedNoAds(const std::string& place, bool showWindow) {
  PurchaseRules::SetPurchasedNoAds(place, showWindow);
}

}  // namespace tg
