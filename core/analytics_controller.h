// The one way out for analytics: events go to every provider, in the order they were added.
//
// Events that arrive before every provider has answered its Init are dropped with an error, as the
// providers could not take them yet. Each provider counts once however often it answers, and a provider
// that throws is logged and skipped so the others still get the event.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ad_event.h"
#include "core/analytics_data.h"
#include "core/analytics_names.h"

namespace tg {

class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;
  // Calls onComplete when the provider is ready (normally before returning).
  virtual void Init(bool useUserPrivacy, std::function<void()> onComplete) = 0;
  virtual void UpdatePrivacy() = 0;
  // data may be null.
  virtual void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) = 0;
  virtual void SendProgressEvent(AnalyticsProgressionStatus status, int level) = 0;
  virtual ProviderName GetProviderName() const = 0;
  virtual void Flush() = 0;
};

class IAnalyticsController {
 public:
  virtual ~IAnalyticsController() = default;
  virtual void AddProvider(std::unique_ptr<IAnalyticsProvider> provider) = 0;
  // data (may be null) gets the game language as "lang"; onlyProviders (null: all) restricts the event.
  virtual void LogCustomEvent(const std::string& eventName, AnalyticsData* data,
                              const std::vector<ProviderName>* onlyProviders) = 0;
  virtual void LogProgressEvent(AnalyticsProgressionStatus status, int level) = 0;
  virtual void InitProviders(bool useUserPrivacy, std::function<void()> onComplete) = 0;
  virtual void UpdateProvidersPrivacy() = 0;
  virtual void ListenAndLogVideoAd(AnalyticsEventName eventName, AnalyticsData data) = 0;
  virtual IAnalyticsProvider* GetProviderOrNull(ProviderName providerName) = 0;
  virtual void Flush() = 0;

  void LogCustomEvent(AnalyticsEventName eventName, AnalyticsData* data = nullptr,
                      const std::vector<ProviderName>* onlyProviders = nullptr) {
    LogCustomEvent(std::string(ToString(eventName)), data, onlyProviders);
  }
  // With parameters made for this one event.
  void LogCustomEvent(AnalyticsEventName eventName, AnalyticsData data,
                      const std::vector<ProviderName>* onlyProviders = nullptr) {
    LogCustomEvent(std::string(ToString(eventName)), &data, onlyProviders);
  }
};

// The running game's analytics; none without a game hub (a lower layer's tests, a scene on its own).
IAnalyticsController* GameAnalytics();
// An event through the game's analytics, if there are any: without data, or with data made for it.
void LogGameEvent(AnalyticsEventName eventName);
void LogGameEvent(AnalyticsEventName eventName, AnalyticsData data);

class AnalyticsController final : public IAnalyticsController {
 public:
  using AdEventListener = std::function<void(AdEvent)>;

  // languageName: the current game language's name ("Russian" or "English"), added to event data.
  // listenToAdEvents: makes the handler the ad controller's only ad-event listener; may be empty.
  explicit AnalyticsController(std::function<std::string()> languageName,
                               std::function<void(AdEventListener)> listenToAdEvents = {});
  ~AnalyticsController() override;

  void AddProvider(std::unique_ptr<IAnalyticsProvider> provider) override;
  using IAnalyticsController::LogCustomEvent;
  void LogCustomEvent(const std::string& eventName, AnalyticsData* data,
                      const std::vector<ProviderName>* onlyProviders) override;
  void LogProgressEvent(AnalyticsProgressionStatus status, int level) override;
  void InitProviders(bool useUserPrivacy, std::function<void()> onComplete) override;
  void UpdateProvidersPrivacy() override;
  void ListenAndLogVideoAd(AnalyticsEventName eventName, AnalyticsData data) override;
  IAnalyticsProvider* GetProviderOrNull(ProviderName providerName) override;
  void Flush() override;

  bool isInitialized() const { return isInitialized_; }
  const std::vector<std::unique_ptr<IAnalyticsProvider>>& providers() const { return analyticsProviders_; }

 private:
  // Runs one provider call; an exception is logged and does not reach the caller.
  void Guarded(IAnalyticsProvider& provider, const char* what, const std::function<void()>& call);

  std::function<std::string()> languageName_;
  std::function<void(AdEventListener)> listenToAdEvents_;
  std::vector<std::unique_ptr<IAnalyticsProvider>> analyticsProviders_;
  bool isInitialized_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // delayed calls check it before running
};

}  // namespace tg
