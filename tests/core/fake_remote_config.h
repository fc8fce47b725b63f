// A remote-configuration double: sign-in and fetch answer after a scripted delay of real time, or never.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "platform/remote_config.h"

namespace tg::testing {

// Plays the remote configuration service in tests, without a network. Initialization and sign-in
// call back before they return, while a fetch notes the environment id in force and schedules
// Answer on unscaled time. Answer then settles the result from the public fields and raises
// FetchCompleted, so a test sets those fields first and reads config() after the event.
class FakeRemoteConfig final : public platform::IRemoteConfig {
 public:
  // Seconds until the fetch answers; nullopt: it never answers.
  std::optional<double> fetchDelay = 0.0;
  bool fetchSucceeds = true;
  bool signInFails = false;
  nlohmann::ordered_json remote = nlohmann::ordered_json::object();
  int fetches = 0;
  std::string lastEnvironment;

  bool HasInternet() const override { return true; }
  void InitializeServices(Done onDone) override { onDone(true, ""); }
  bool IsSignedIn() const override { return signedIn_; }
  void SignInAnonymously(Done onDone) override {
    signedIn_ = !signInFails;
    onDone(!signInFails, signInFails ? "sign-in refused" : "");
  }
  void SetEnvironmentID(const std::string& id) override { environment_ = id; }
  const std::string& environmentId() const override { return environment_; }
  engine::Event<const platform::ConfigResponse&>& FetchCompleted() override { return completed_; }
  void FetchConfigs() override {
    // Counted before the delay is looked at, so a fetch that never answers still shows up here.
    ++fetches;
    lastEnvironment = environment_;
    if (!fetchDelay) return;
    // The delay is fixed now, but fetchSucceeds and remote are read when Answer runs, so a test
    // can still change them meanwhile. The lambda holds this, so the fake must outlive the delay.
    engine::Tween::DelayedCall(
        *fetchDelay, [this] { Answer(); }, /*unscaled=*/true);
  }
  const nlohmann::ordered_json& config() const override { return config_; }

  void Answer() {
    platform::ConfigResponse response;
    response.requestStatus =
        fetchSucceeds ? platform::ConfigRequestStatus::Success : platform::ConfigRequestStatus::Failed;
    response.requestOrigin = fetchSucceeds ? platform::ConfigOrigin::Remote : platform::ConfigOrigin::Default;
    // Set before the event, so listeners already see the new values. A failed fetch keeps the
    // previous config_.
    if (fetchSucceeds) config_ = remote;
    completed_(response);
  }

 private:
  bool signedIn_ = false;
  std::string environment_;
  nlohmann::ordered_json config_ = nlohmann::ordered_json::object();
  engine::Event<const platform::ConfigResponse&> completed_;
};

// Installs a fake as the context's remote configuration and returns it.
inline FakeRemoteConfig& InstallFakeRemoteConfig() {
  auto fake = std::make_unique<FakeRemoteConfig>();
  // Taken before the move, which leaves fake null.
  FakeRemoteConfig& ref = *fake;
  platform::SetRemoteConfig(std::move(fake));
  return ref;
}

}  // namespace tg::testing
