/*
 * Serves interstitial and rewarded videos and the banner through the mediation SDK. Init starts
 * the SDK, whose answer adds the event handlers and loads one ad of each video format. From there
 * each format cycles: a show uses the loaded ad, the hidden event leads to Ended, which answers
 * the caller and loads the next one, and a failed load is tried again after a growing delay. Retry
 * counters, network names and end callbacks are kept per format.
 */
#include "monetisation/app_lovin_max_controller.h"

#include <algorithm>
#include <cmath>

#include "core/ad_settings.h"
#include "core/amplitude_settings.h"
#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "core/user_privacy.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/tween/tween.h"
#include "monetisation/banner_simulator.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {

// Below it the networks must treat the player as a child: the highest age of digital consent in the EU.
constexpr int kAdultAge = 16;

const char* Name(AppLovinMaxController::AdType type) {
  return type == AppLovinMaxController::AdType::inter ? "inter" : "rew";
}

// The SDK's answers can come after this backend is gone: each handler tests `alive` first.
template <class Arg, class F>
void On(engine::Event<Arg>& event, const std::shared_ptr<char>& alive, F f) {
  event.Add([weak = std::weak_ptr<char>(alive), f](Arg a) {
    if (!weak.expired()) f(a);
  });
}

// Straight to Firebase, not through the analytics fan-out.
void ReportRevenue(const platform::AdInfo& info) {
  IAnalyticsController* analytics = GameManager::Instance().AnalyticsController();
  IAnalyticsProvider* firebase =
      analytics ? analytics->GetProviderOrNull(ProviderName::firebaseAnalytics) : nullptr;
  if (!firebase) return;
  const AnalyticsData data{{"ad_platform", std::string("AppLovin")},
                           {"ad_source", info.networkName},
                           {"ad_unit_name", info.adUnitId},
                           {"ad_format", info.format},
                           {"value", info.revenue},
                           {"currency", std::string("USD")}};
  firebase->SendCustomEvent("ad_impression", &data);
}

}  // namespace

AppLovinMaxController::AppLovinMaxController() : config_(platform::AdMediationConfig::FromEnvironment()) {}
AppLovinMaxController::~AppLovinMaxController() = default;

double AppLovinMaxController::RetryDelay(int failures) {
  // Seconds, doubling with each failure in a row up to a cap: 1 failure gives 2, 3 give 8, 6 or
  // more give 64.
  return std::pow(2.0, std::min(6, failures));
}

const std::string& AppLovinMaxController::Unit(AdType type) const {
  return type == AdType::inter ? config_.interstitialUnit : config_.rewardedUnit;
}

void AppLovinMaxController::Init() {
  platform::AdMediation& sdk = platform::AdMediation::Current();
  std::weak_ptr<char> alive = alive_;
  sdk.Initialize(config_.sdkKey, [this, alive] {
    if (!alive.expired()) OnSdkInitialized();
  });
  // The player's own answers: consent for personalised ads, and the age gate.
  const UserPrivacy privacy = UserPrivacy::GetSettings();
  // An age of 0 or below does not count as a child; 15 does, 16 does not.
  const bool child = privacy.userAge > 0 && privacy.userAge < kAdultAge;
  // Age 15 with consent sends false, false, true, true; age 20 with consent sends true, false,
  // false, true.
  sdk.SetPrivacy({privacy.allowPersonalAd && !child, !privacy.allowPersonalAd, child, true});
}

// Handlers go on before the first loads, so that no answer to those is missed. It must run once: a
// second run would add each handler again, and one hidden ad would be answered twice.
void AppLovinMaxController::OnSdkInitialized() {
  platform::AdMediation& sdk = platform::AdMediation::Current();
  On(sdk.onLoaded, alive_, [this](const platform::AdInfo& info) {
    // A unit other than the interstitial one is taken as rewarded. A successful load sets the
    // counter back to 0, so the next failure waits 2 seconds again; the network name is kept for
    // the start and finish events.
    const bool inter = info.adUnitId == config_.interstitialUnit;
    (inter ? retryAttemptInterstitial : retryAttemptRewarded) = 0;
    (inter ? networkInterstitial_ : networkRewarded_) = info.networkName;
  });
  On(sdk.onLoadFailed, alive_, [this](const std::string& unit) {
    OnLoadFailed(unit == config_.interstitialUnit ? AdType::inter : AdType::rew);
  });
  On(sdk.onDisplayed, alive_, [this](const platform::AdInfo& info) {
    // An interstitial raises its event alone; onVideoStart_, and with it the controller's pause
    // and waiting panel, is for the rewarded video.
    if (info.adUnitId == config_.interstitialUnit) return Raise(AdEvent::interstitialStarted);
    Raise(AdEvent::rewardedOpened);
    onVideoStart_();
  });
  On(sdk.onReward, alive_, [this](const platform::AdInfo& info) {
    if (info.adUnitId == config_.rewardedUnit) videoCompleted = true;
  });
  On(sdk.onHidden, alive_, [this](const platform::AdInfo& info) {
    if (info.adUnitId == config_.interstitialUnit) return Ended(AdType::inter, AdState::closed);
    // Reward and closing come as separate events, and the flag carries the first to the second:
    // reward then hidden gives completed, hidden alone gives closed. It is cleared next, or a
    // later video closed early would still count as completed.
    const AdState state = videoCompleted ? AdState::completed : AdState::closed;
    videoCompleted = false;
    Ended(AdType::rew, state);
  });
  On(sdk.onRevenuePaid, alive_, [](const platform::AdInfo& info) { ReportRevenue(info); });
  LoadFormat(AdType::inter);
  LoadFormat(AdType::rew);
  BannerSimulator::Instance().Init();
}

void AppLovinMaxController::LoadFormat(AdType type) {
  platform::AdMediation::Current().Load(Unit(type), type == AdType::inter ? "INTER" : "REWARDED");
}

void AppLovinMaxController::OnLoadFailed(AdType type) {
  int& attempts = type == AdType::inter ? retryAttemptInterstitial : retryAttemptRewarded;
  ++attempts;
  std::weak_ptr<char> alive = alive_;
  // Real time: a paused game does not hold the next load back.
  engine::Tween::DelayedCall(
      RetryDelay(attempts),
      [this, alive, type] {
        if (!alive.expired()) LoadFormat(type);
      },
      /*unscaled=*/true);
}

// Builds names such as finish_rew_X, where X is the network of that format's last successful load.
void AppLovinMaxController::LogStartFinish(const char* prefix, AdType type) const {
  if (!AmplitudeSettings::GetSettings().NeedToSendAdStartFinishEvents()) return;
  IAnalyticsController* analytics = GameManager::Instance().AnalyticsController();
  const std::string& network = type == AdType::inter ? networkInterstitial_ : networkRewarded_;
  if (analytics)
    analytics->LogCustomEvent(prefix + engine::Format("{0}_{1}", Name(type), network), nullptr, nullptr);
}

// The finish event goes out before the new load, which may change the network name. The caller's
// callback runs before onVideoEnd_, so after a rewarded video the controller has not yet resumed
// the game time.
void AppLovinMaxController::Ended(AdType type, AdState state) {
  LogStartFinish("finish_", type);
  Raise(type == AdType::inter ? AdEvent::interstitialClosed : AdEvent::rewardedClosed);
  AdStateCallback& callback = type == AdType::inter ? onInterstitialEnd_ : onRewardedEnd_;
  // Runs a copy, because a callback that starts another show puts a new one into this same member.
  if (AdStateCallback done = callback) done(state);
  onVideoEnd_();
  SoundManager::MuteAllTemp(false);
  LoadFormat(type);
}

bool AppLovinMaxController::IsRewardedAvailable() {
  return platform::AdMediation::Current().IsReady(config_.rewardedUnit);
}

void AppLovinMaxController::Show(AdType type, const std::string& placement, AdStateCallback onEnd) {
  platform::AdMediation& sdk = platform::AdMediation::Current();
  // With no ad ready the caller hears failed at once, and a load is asked for so that a later show
  // may succeed.
  if (!sdk.IsReady(Unit(type))) {
    if (onEnd) onEnd(AdState::failed);
    return LoadFormat(type);
  }
  LogStartFinish("start_", type);
  SoundManager::MuteAllTemp(true);
  (type == AdType::inter ? onInterstitialEnd_ : onRewardedEnd_) = std::move(onEnd);
  // Called last, with the callback already stored, in case the SDK answers within the call.
  sdk.Show(Unit(type), placement);
}

void AppLovinMaxController::ShowInterstitial(const std::string& placement, AdStateCallback onEnd) {
  Show(AdType::inter, placement, std::move(onEnd));
}

void AppLovinMaxController::ShowRewarded(const std::string& placement, AdStateCallback onEnd) {
  Show(AdType::rew, placement, std::move(onEnd));
}

void AppLovinMaxController::LoadBanner(std::function<void(bool)> onResult) {
  engine::Log::Info("Max: загружаем баннер...");
  onBannerLoadResult_ = std::move(onResult);
  platform::AdMediation& sdk = platform::AdMediation::Current();
  // Only the first answer reaches the gate: both handlers go with it.
  auto answered = std::make_shared<std::pair<engine::HandlerId, engine::HandlerId>>();
  // An id is known only once Add returns, after its handler is built, so both handlers reach the
  // ids through the shared pair.
  auto answer = [this, answered](bool loaded) {
    platform::AdMediation& s = platform::AdMediation::Current();
    s.onBannerLoaded.Remove(answered->first);
    s.onBannerLoadFailed.Remove(answered->second);
    engine::Log::Info(loaded ? "OnBannerLoaded event..." : "OnBannerLoadFail event...");
    if (std::function<void(bool)> done = std::move(onBannerLoadResult_)) done(loaded);
    onBannerLoadResult_ = nullptr;
    if (loaded) BannerSimulator::Instance().ShowBanner();
  };
  std::weak_ptr<char> alive = alive_;
  answered->first = sdk.onBannerLoaded.Add([alive, answer](const platform::AdInfo&) {
    if (!alive.expired()) answer(true);
  });
  answered->second = sdk.onBannerLoadFailed.Add([alive, answer](const std::string&) {
    if (!alive.expired()) answer(false);
  });
  engine::Log::Info("Try to init applovinMax banner...");
  engine::Log::Info("Баннер: применяем настройки для телефонов");
  if (!AdSettings::GetSettings().showBanner) {
    engine::Log::Info("Баннер выключен в настройках параметров");
    return;
  }
  engine::Log::Info("Max: создаём баннер в позиции:BottomCenter");
  // Both handlers are on before the banner is asked for, so its answer finds them.
  sdk.CreateBanner(config_.bannerUnit);
}

void AppLovinMaxController::ShowBanner() {
  platform::AdMediation::Current().ShowBanner(config_.bannerUnit);
}

void AppLovinMaxController::HideBanner() {
  platform::AdMediation::Current().HideBanner(config_.bannerUnit);
}

}  // namespace tg
