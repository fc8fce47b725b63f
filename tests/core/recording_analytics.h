// An analytics controller that records the events sent to it, for tests of senders, and a provider that
// records what the real controller hands on.
#pragma once

#include <string>
#include <vector>

#include "core/analytics_controller.h"

struct RecordingAnalytics final : tg::IAnalyticsController {
  // "name", or "name:<value of parameter `name`>" when the event has one.
  std::vector<std::string> events;

  void AddProvider(std::unique_ptr<tg::IAnalyticsProvider>) override {}
  using tg::IAnalyticsController::LogCustomEvent;
  void LogCustomEvent(const std::string& name, tg::AnalyticsData* data,
                      const std::vector<tg::ProviderName>*) override {
    const tg::AnalyticsValue* param = data ? data->Find("name") : nullptr;
    events.push_back(param ? name + ":" + tg::AnalyticsValueText(*param) : name);
  }
  void LogProgressEvent(tg::AnalyticsProgressionStatus, int) override {}
  void InitProviders(bool, std::function<void()>) override {}
  void UpdateProvidersPrivacy() override {}
  void ListenAndLogVideoAd(tg::AnalyticsEventName, tg::AnalyticsData) override {}
  tg::IAnalyticsProvider* GetProviderOrNull(tg::ProviderName) override { return nullptr; }
  void Flush() override {}
};

namespace tg::testing {

// An analytics provider that keeps each event with its parameters.
struct RecordingProvider final : IAnalyticsProvider {
  struct Sent {
    std::string name;
    AnalyticsData data;
  };
  std::vector<Sent>* sent;
  explicit RecordingProvider(std::vector<Sent>* sent) : sent(sent) {}
  void Init(bool, std::function<void()> onComplete) override { onComplete(); }
  void UpdatePrivacy() override {}
  void SendCustomEvent(const std::string& name, const AnalyticsData* data) override {
    sent->push_back({name, data ? *data : AnalyticsData{}});
  }
  void SendProgressEvent(AnalyticsProgressionStatus status, int level) override {
    sent->push_back({std::string("progress:") + ToString(status), AnalyticsData{{"level", level}}});
  }
  ProviderName GetProviderName() const override { return ProviderName::gameAnalytics; }
  void Flush() override {}
};

}  // namespace tg::testing
