#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "platform/remote_config.h"

namespace platform {
namespace {

// A configuration server on 127.0.0.1 that serves one environment document.
class ConfigServer {
 public:
  ConfigServer() {
    server_.Get(R"(/(.+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.matches[1] != environment || failing) {
        res.status = failing ? 500 : 404;
        return;
      }
      res.set_content(body, "application/json");
    });
    server_.set_keep_alive_max_count(1);  // lets stop() return without waiting on an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ConfigServer() {
    server_.stop();
    thread_.join();
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::string environment = "env-ru";
  std::string body = R"({"settingsType":"served","adSettings":{"markedLevelId":7}})";
  std::atomic<bool> failing = false;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

class RemoteConfigTest : public ::testing::Test {
 protected:
  std::optional<ConfigResponse> Fetch(HttpRemoteConfig& config) {
    std::optional<ConfigResponse> response;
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
  EXPECT_FALSE(engine::PlayerPrefs::GetString(HttpRemoteConfig::CacheKey("env-ru")).empty());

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
  EXPECT_FALSE(ok);
  world.Step();
  EXPECT_EQ(ok, std::optional<bool>(true));
  EXPECT_TRUE(config.IsSignedIn());
}

}  // namespace
}  // namespace platform
