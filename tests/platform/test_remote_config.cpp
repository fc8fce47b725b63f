/*
 * Runs the HTTP remote configuration against a loopback server that a test can make fail or serve
 * a bad body. The fixture subscribes to the completion event, starts a fetch and steps frames
 * until the response arrives. The tests then compare the status and origin of that response with
 * the values the configuration object returns. A successful fetch leaves a cached document in the
 * player prefs, which a later object falls back to when the server fails.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "platform/remote_config.h"
#include "tests/platform/config_server.h"

namespace platform {
namespace {

using testing::ConfigServer;

class RemoteConfigTest : public ::testing::Test {
 protected:
  std::optional<ConfigResponse> Fetch(HttpRemoteConfig& config) {
    std::optional<ConfigResponse> response;
    // The subscription is made before the fetch starts, so a response cannot be missed, and sub is
    // held until the function returns.
    auto sub = config.FetchCompleted().Subscribe([&](const ConfigResponse& r) { response = r; });
    config.FetchConfigs();
    // Replies come in real time: give the transfer a moment between frames.
    for (int i = 0; i < 5000 && !response; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return response;
  }
  RemoteConfigSettings Settings(const std::string& baseUrl) {
    RemoteConfigSettings s;
    s.baseUrl = baseUrl;
    // The same id as the default environment of ConfigServer, which answers 404 for any other.
    s.russianEnvironmentId = "env-ru";
    s.timeoutSeconds = 5;
    return s;
  }

  engine::testing::World world;
  ConfigServer server;
};

TEST_F(RemoteConfigTest, AFetchReadsTheEnvironmentDocumentAndCachesIt) {
  HttpRemoteConfig config(Settings(server.baseUrl()));
  config.SetEnvironmentID("env-ru");
  auto response = Fetch(config);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Success);
  EXPECT_EQ(response->requestOrigin, ConfigOrigin::Remote);
  EXPECT_EQ(config.GetString("settingsType"), "served");
  EXPECT_EQ(config.GetString("adSettings"), "");  // not a text
  EXPECT_EQ(config.GetJson("adSettings"), R"({"markedLevelId":7})");
  EXPECT_EQ(config.GetJson("missing"), "{}");
  // The cache key is built from the environment id. The second object below shares nothing with
  // this one except these prefs.
  EXPECT_FALSE(engine::PlayerPrefs::GetString(HttpRemoteConfig::CacheKey("env-ru")).empty());

  // From here the server answers 500, so "served" can only come from the document cached by the
  // first fetch.
  server.failing = true;
  HttpRemoteConfig later(Settings(server.baseUrl()));
  later.SetEnvironmentID("env-ru");
  response = Fetch(later);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Failed);
  EXPECT_EQ(response->requestOrigin, ConfigOrigin::Cached);
  EXPECT_EQ(later.GetString("settingsType"), "served");
}

TEST_F(RemoteConfigTest, WithoutABaseUrlEveryFetchFailsWithDefaults) {
  HttpRemoteConfig config(Settings(""));
  config.SetEnvironmentID("env-ru");
  EXPECT_FALSE(config.HasInternet());
  auto response = Fetch(config);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Failed);
  EXPECT_EQ(response->requestOrigin, ConfigOrigin::Default);
  EXPECT_FALSE(config.HasKey("settingsType"));
}

TEST_F(RemoteConfigTest, ABodyThatIsNoJsonObjectFails) {
  // A cut-off array, which is neither valid JSON nor an object; the HTTP transfer itself still
  // succeeds with this body.
  server.body = "[1, 2";
  HttpRemoteConfig config(Settings(server.baseUrl()));
  config.SetEnvironmentID("env-ru");
  auto response = Fetch(config);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->requestStatus, ConfigRequestStatus::Failed);
}

TEST_F(RemoteConfigTest, SignInIsAnsweredLocallyOnALaterFrame) {
  HttpRemoteConfig config(Settings(""));
  std::optional<bool> ok;
  config.SignInAnonymously([&](bool result, const std::string&) { ok = result; });
  // The callback must not run inside the call itself; one frame later it has.
  EXPECT_FALSE(ok);
  world.Step();
  EXPECT_EQ(ok, std::optional<bool>(true));
  EXPECT_TRUE(config.IsSignedIn());
}

}  // namespace
}  // namespace platform
