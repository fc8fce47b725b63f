/*
 * Owns the providers and passes each call on to them through Guarded. Providers are added first;
 * InitProviders then starts them one after another, and their answers together set isInitialized_.
 * Only event and progress logging wait for that flag, while privacy updates and flushes go through
 * at any time. Callbacks that may outlive the controller hold a weak reference to alive_ and do
 * nothing once it has expired. The free functions at the end reach the controller through the game
 * hub.
 */
#include "core/analytics_controller.h"

#include <algorithm>
#include <exception>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"

namespace tg {

AnalyticsController::AnalyticsController(std::function<std::string()> languageName,
                                         std::function<void(AdEventListener)> listenToAdEvents)
    : languageName_(std::move(languageName)), listenToAdEvents_(std::move(listenToAdEvents)) {}

AnalyticsController::~AnalyticsController() = default;

// Add providers before InitProviders, which schedules an Init only for those present at that
// moment. A null provider is ignored.
void AnalyticsController::AddProvider(std::unique_ptr<IAnalyticsProvider> provider) {
  if (provider) analyticsProviders_.push_back(std::move(provider));
}

void AnalyticsController::Guarded(IAnalyticsProvider& provider, const char* what,
                                  const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + " failed in " + std::string(ToString(provider.GetProviderName())) +
                       ": " + e.what());
  } catch (...) {
    // What is thrown here is no std::exception, so it has no message to log.
    engine::Log::Error(std::string(what) + " failed in " + std::string(ToString(provider.GetProviderName())));
  }
}

void AnalyticsController::InitProviders(bool useUserPrivacy, std::function<void()> onComplete) {
  struct Answers {
    std::vector<bool> answered;
    size_t count = 0;
    std::function<void()> onComplete;
  };
  // Shared by all the delayed calls and answer callbacks, which run after this method has
  // returned.
  auto answers = std::make_shared<Answers>();
  answers->answered.assign(analyticsProviders_.size(), false);
  answers->onComplete = std::move(onComplete);
  std::weak_ptr<char> alive = alive_;
  // With no providers nobody would ever answer, so completion is reported here, before the method
  // returns.
  if (analyticsProviders_.empty()) {
    isInitialized_ = true;
    if (answers->onComplete) answers->onComplete();
    return;
  }
  for (size_t i = 0; i < analyticsProviders_.size(); ++i) {
    // The starts are staggered by index: the first provider gets a delay of 0, the third 0.02. The
    // index, not a reference, is captured, and alive is tested before the list is touched.
    engine::Tween::DelayedCall(static_cast<double>(i) * 0.01, [this, alive, answers, i, useUserPrivacy] {
      if (alive.expired()) return;
      IAnalyticsProvider& provider = *analyticsProviders_[i];
      // A provider that answers twice counts once.
      auto answered = [this, alive, answers, i] {
        if (alive.expired() || answers->answered[i]) return;
        answers->answered[i] = true;
        // With three providers the third distinct answer completes the start.
        if (++answers->count == answers->answered.size()) {
          // Set before onComplete runs, so that the callback can already log events.
          isInitialized_ = true;
          if (answers->onComplete) answers->onComplete();
        }
      };
      Guarded(provider, "Init", [&] { provider.Init(useUserPrivacy, answered); });
    });
  }
}

void AnalyticsController::LogCustomEvent(const std::string& eventName, AnalyticsData* data,
                                         const std::vector<ProviderName>* onlyProviders) {
  if (!isInitialized_) {
    engine::Log::Error("Analytics providers not initialized!");
    return;
  }
  if (data) {
    // This writes into the caller's object. Set replaces an existing key, so logging the same data
    // again still leaves one lang entry. An event without data carries no language.
    data->Set(AnalyticsDataName::lang, languageName_ ? languageName_() : std::string("Russian"));
    engine::Log::Info("LogCustomEvent: eventName:[" + eventName + "]");
    std::string lines = "Event data:\n";
    for (const auto& [key, value] : data->entries()) lines += key + ":" + AnalyticsValueText(value) + "\n";
    engine::Log::Info(lines);
  }
  for (auto& provider : analyticsProviders_) {
    // A null list means no restriction, whereas an empty list leaves every provider out.
    if (onlyProviders && std::find(onlyProviders->begin(), onlyProviders->end(),
                                   provider->GetProviderName()) == onlyProviders->end())
      continue;
    Guarded(*provider, "SendCustomEvent", [&] { provider->SendCustomEvent(eventName, data); });
  }
}

void AnalyticsController::LogProgressEvent(AnalyticsProgressionStatus status, int level) {
  if (!isInitialized_) {
    engine::Log::Error("Analytics providers not initialized!");
    return;
  }
  engine::Log::Info("LogProgressEvent: eventName:[" + std::string(ToString(status)) + "]");
  for (auto& provider : analyticsProviders_)
    Guarded(*provider, "SendProgressEvent", [&] { provider->SendProgressEvent(status, level); });
}

void AnalyticsController::UpdateProvidersPrivacy() {
  for (auto& provider : analyticsProviders_)
    Guarded(*provider, "UpdatePrivacy", [&] { provider->UpdatePrivacy(); });
}

void AnalyticsController::ListenAndLogVideoAd(AnalyticsEventName eventName, AnalyticsData data) {
  if (!listenToAdEvents_) return;
  std::weak_ptr<char> alive = alive_;
  // The handler keeps its own copy of data, as the ad event may come long after the caller is
  // gone. It is mutable because LogCustomEvent adds the language to that copy.
  listenToAdEvents_([this, alive, eventName, data](AdEvent adEvent) mutable {
    if (alive.expired()) return;
    engine::Log::Info("OnAdEvent listener: adEvent:[" + std::string(ToString(adEvent)) + "], eventName:[" +
                      std::string(ToString(eventName)) + "]");
    // A started or opened ad is logged under the caller's event name, a failed one under a fixed
    // name with the same data. With RewardedVideo passed in, rewardedOpened sends RewardedVideo
    // and rewardedFailed sends RewardedFailed. Other ad events are only written to the log.
    switch (adEvent) {
      case AdEvent::interstitialStarted:
      case AdEvent::rewardedOpened:
        LogCustomEvent(eventName, &data);
        break;
      case AdEvent::interstitialFailed:
        LogCustomEvent(AnalyticsEventName::InterstitialFailed, &data);
        break;
      case AdEvent::rewardedFailed:
        LogCustomEvent(AnalyticsEventName::RewardedFailed, &data);
        break;
      default:
        break;
    }
    for (const auto& [key, value] : data.entries()) engine::Log::Info(key + ":" + AnalyticsValueText(value));
  });
}

// The controller keeps ownership; the pointer is valid only as long as the controller lives.
IAnalyticsProvider* AnalyticsController::GetProviderOrNull(ProviderName providerName) {
  for (auto& provider : analyticsProviders_)
    if (provider->GetProviderName() == providerName) return provider.get();
  return nullptr;
}

void AnalyticsController::Flush() {
  for (auto& provider : analyticsProviders_) Guarded(*provider, "Flush", [&] { provider->Flush(); });
}

// The hub is looked up at each call, so no pointer outlives a hub that has gone.
IAnalyticsController* GameAnalytics() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->AnalyticsController() : nullptr;
}

void LogGameEvent(AnalyticsEventName eventName) {
  if (IAnalyticsController* analytics = GameAnalytics()) analytics->LogCustomEvent(eventName);
}

void LogGameEvent(AnalyticsEventName eventName, AnalyticsData data) {
  if (IAnalyticsController* analytics = GameAnalytics()) analytics->LogCustomEvent(eventName, std::move(data));
}

}  // namespace tg
