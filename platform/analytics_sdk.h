// Stand-ins for the six analytics SDKs. Each appends what it receives (start, events, user properties,
// consent switches, purchases) as JSON lines to its own file, <data folder>/analytics/<sdk>.jsonl.
//
// How an SDK answers its start is a setting, so start-up can be tried with services that are quick,
// slow or gone: "now" (before the start call returns), "late" (after `lateSeconds` of game time) or
// "never". The settings come from <data folder>/analytics/settings.json when it exists, e.g.
//   {"amplitude": {"answer": "late", "lateSeconds": 3}, "tenjin": {"answer": "never"}}
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace platform {

using SdkParams = nlohmann::ordered_json;

enum class SdkAnswer { now, late, never };

struct AnalyticsSdkSettings {
  SdkAnswer answer = SdkAnswer::now;
  double lateSeconds = 2;
};

class AnalyticsSdk {
 public:
  explicit AnalyticsSdk(std::string name);
  virtual ~AnalyticsSdk();
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

  const std::string& name() const { return name_; }
  std::string filePath() const;
  bool initialized() const { return initialized_; }

  AnalyticsSdkSettings settings;

 protected:
  // Records the start and answers onReady as the settings say.
  void Start(SdkParams fields, std::function<void()> onReady);
  void Record(std::string_view kind, SdkParams fields);

 private:
  std::string name_;
  bool initialized_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

class FacebookSdk final : public AnalyticsSdk {
 public:
  FacebookSdk() : AnalyticsSdk("facebook") {}
  void Init(std::function<void()> onInitComplete) { Start({}, std::move(onInitComplete)); }
  bool IsInitialized() const { return initialized(); }
  void SetAutoLogAppEventsEnabled(bool on) { Record("consent", {{"autoLogAppEvents", on}}); }
  void SetAdvertiserIDCollectionEnabled(bool on) { Record("consent", {{"advertiserIdCollection", on}}); }
  void LogAppEvent(const std::string& name, double valueToSum, SdkParams parameters);
};

class EngineAnalyticsSdk final : public AnalyticsSdk {
 public:
  EngineAnalyticsSdk() : AnalyticsSdk("engineAnalytics") {}
  void Initialize(std::function<void()> onReady) { Start({}, std::move(onReady)); }
  void SetLimitUserTracking(bool limit) { Record("consent", {{"limitUserTracking", limit}}); }
  // parameters: null for an event without data.
  void CustomEvent(const std::string& name, SdkParams parameters);
  void FlushEvents() { Record("flush", {}); }
};

class AmplitudeSdk final : public AnalyticsSdk {
 public:
  AmplitudeSdk() : AnalyticsSdk("amplitude") {}
  void TrackSessionEvents(bool on) { Record("setting", {{"trackSessionEvents", on}}); }
  void UseAdvertisingIdForDeviceId() { Record("setting", {{"useAdvertisingIdForDeviceId", true}}); }
  void Init(const std::string& apiKey, std::function<void()> onReady);
  void UploadEvents() { Record("upload", {}); }
  void LogEvent(const std::string& name, SdkParams properties);
  void SetUserProperty(const std::string& name, SdkParams value);
  void EnableCoppaControl() { Record("consent", {{"coppaControl", true}}); }
  void DisableCoppaControl() { Record("consent", {{"coppaControl", false}}); }
};

class FirebaseAnalyticsSdk final : public AnalyticsSdk {
 public:
  FirebaseAnalyticsSdk() : AnalyticsSdk("firebase") {}
  void Initialize(std::function<void()> onReady) { Start({}, std::move(onReady)); }
  // parameters: an object of string values, or null.
  void LogEvent(const std::string& name, SdkParams parameters);
  void SetAnalyticsCollectionEnabled(bool on) { Record("consent", {{"analyticsCollection", on}}); }
};

class DevToDevSdk final : public AnalyticsSdk {
 public:
  DevToDevSdk() : AnalyticsSdk("devtodev") {}
  void Initialize(const std::string& appId, const std::string& secret, std::function<void()> onReady);
  // parameters: typed values, or null.
  void CustomEvent(const std::string& name, SdkParams parameters);
  void LevelUp(int level) { Record("levelUp", {{"level", level}}); }
  void RealPayment(const std::string& transactionId, float price, const std::string& productId,
                   const std::string& currency);
};

class TenjinSdk final : public AnalyticsSdk {
 public:
  TenjinSdk() : AnalyticsSdk("tenjin") {}
  void Connect(const std::string& apiKey, std::function<void()> onReady);
  void SubscribeImpressions() { Record("setting", {{"impressionRevenue", true}}); }
  void SendEvent(const std::string& name) { Record("event", {{"name", name}}); }
  void SendEvent(const std::string& name, const std::string& value) {
    Record("event", {{"name", name}, {"value", value}});
  }
  void Transaction(const std::string& productId, const std::string& currency, int quantity, double unitPrice,
                   const std::string& receipt, const std::string& signature);
};

// The SDKs of one engine context.
struct AnalyticsSdks {
  explicit AnalyticsSdks(engine::Engine& engine);
  static AnalyticsSdks& Current();

  FacebookSdk facebook;
  EngineAnalyticsSdk engineAnalytics;
  AmplitudeSdk amplitude;
  FirebaseAnalyticsSdk firebase;
  DevToDevSdk devToDev;
  TenjinSdk tenjin;
};

}  // namespace platform
