// Remote configuration: anonymous sign-in, then a fetch per environment of a JSON object of key -> text
// or JSON value. The stand-in answers sign-in locally and fetches <base URL>/<environment id>.json over
// the engine's web requests; the last good configuration of each environment is cached in the
// preference store and served when a fetch fails.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"

namespace engine {
class Engine;
}

namespace platform {

enum class ConfigRequestStatus { None, Failed, Success, Pending };
enum class ConfigOrigin { Default, Cached, Remote };
const char* ConfigRequestStatusName(ConfigRequestStatus status);

struct ConfigResponse {
  ConfigRequestStatus requestStatus = ConfigRequestStatus::None;
  ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

// The stand-in's own settings: <data folder>/remote_config.json, {"baseUrl": "...",
// "environments": {"Russian": "<id>", "English": "<id>"}, "timeoutSeconds": 10}.
struct RemoteConfigSettings {
  std::string baseUrl;  // empty: remote configuration is off and every fetch fails
  std::string russianEnvironmentId = "3c1f6a52-8d4e-4b7a-9f21-6e0d5b9a7c13";
  std::string englishEnvironmentId = "a94e2d07-51c8-4f3b-b6de-2870c4f1e5a9";
  double timeoutSeconds = 10;

  static RemoteConfigSettings Load(const std::string& dataDir);
  // The environment of a game language by its value name ("Russian", "English").
  const std::string& EnvironmentFor(const std::string& languageName) const;
};

class IRemoteConfig {
 public:
  using Done = std::function<void(bool ok, const std::string& error)>;
  virtual ~IRemoteConfig() = default;

  virtual bool HasInternet() const = 0;
  virtual void InitializeServices(Done onDone) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SignInAnonymously(Done onDone) = 0;

  virtual void SetEnvironmentID(const std::string& environmentId) = 0;
  virtual const std::string& environmentId() const = 0;
  // Raised once per FetchConfigs when its answer is in.
  virtual engine::Event<const ConfigResponse&>& FetchCompleted() = 0;
  virtual void FetchConfigs() = 0;

  // The configuration in force (remote, cached or empty).
  virtual const nlohmann::ordered_json& config() const = 0;
  bool HasKey(const std::string& key) const;
  // Typed reads; a value of another type reads as the default.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  std::string GetJson(const std::string& key, const std::string& defaultValue = "{}") const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  long GetInt(const std::string& key, long defaultValue = 0) const;
};

class HttpRemoteConfig final : public IRemoteConfig {
 public:
  explicit HttpRemoteConfig(RemoteConfigSettings settings);
  ~HttpRemoteConfig() override;

  bool HasInternet() const override { return !settings_.baseUrl.empty(); }
  void InitializeServices(Done onDone) override;
  bool IsSignedIn() const override { return signedIn_; }
  void SignInAnonymously(Done onDone) override;
  void SetEnvironmentID(const std::string& environmentId) override { environmentId_ = environmentId; }
  const std::string& environmentId() const override { return environmentId_; }
  engine::Event<const ConfigResponse&>& FetchCompleted() override { return fetchCompleted_; }
  void FetchConfigs() override;
  const nlohmann::ordered_json& config() const override { return config_; }

  const RemoteConfigSettings& settings() const { return settings_; }
  static std::string CacheKey(const std::string& environmentId);

 private:
  void Finish(ConfigRequestStatus status, std::optional<nlohmann::ordered_json> fetched);

  RemoteConfigSettings settings_;
  std::string environmentId_;
  bool signedIn_ = false;
  nlohmann::ordered_json config_ = nlohmann::ordered_json::object();
  engine::Event<const ConfigResponse&> fetchCompleted_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The remote-configuration service of the current engine context; tests install their own.
struct RemoteConfigService {
  explicit RemoteConfigService(engine::Engine& engine);
  std::unique_ptr<IRemoteConfig> service;
};
IRemoteConfig& RemoteConfig();
void SetRemoteConfig(std::unique_ptr<IRemoteConfig> service);

}  // namespace platform
