// A hub connected to the real server on loopback, its own user signed in anonymously, and a second
// client (the rival) signed in beside it with a profile of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/multiplayer_settings.h"
#include "core/settings_controller.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "platform/backend_sdk.h"
#include "tests/platform/backend_server.h"

namespace tg {

// SetUp brings both clients to a signed-in state, and tests then talk to the server through CallOf
// and RivalCall. Both wait by stepping the same world, so the hub goes on working while a call is
// under way.
class BackendHubTest : public ::testing::Test {
 protected:
  // Adds only the backend controller to the hub; the other parts keep what IHubParts does by
  // default.
  class BackendParts final : public IHubParts {
   public:
    void AddBackend(engine::GameObject& hub) override { hub.AddComponent<FirebaseController>(); }
  };

  void SetUp() override {
    platform::BackendSettings sdk;
    sdk.url = server.url();
    // The SDK settings, the parts and the language are all in place before Create starts the hub,
    // so its start-up already meets the test server.
    platform::BackendSdk::Current().Configure(sdk);
    MultiplayerSettings::TurnDevBackend(true);
    GameManager::InstallParts(std::make_unique<BackendParts>());
    auto& hub = static_cast<GameManager&>(GameManager::Instance());
    hub.SetGameLanguage(GameLanguage::Russian);
    hub.CreateAdController();
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":"http://127.0.0.1:9/","firebaseCheckUrl":")" + server.httpBase() +
        R"(/getStatus"})";
    hub.Create({});
    RunFor([] { return FirebaseController::isAvailable(); });
    ASSERT_TRUE(FirebaseController::isAvailable());
    hub.SetGameLanguage(GameLanguage::Russian);  // the start-up takes the device's language
    // The flags only say that an answer came, whether good or bad; the assertions on the current
    // users below decide whether the sign-ins worked.
    bool ownSignedIn = false;
    FirebaseController::Instance()->Auth->SignInAnonymously(
        [&](const platform::BackendResult&) { ownSignedIn = true; });
    rival.Configure(sdk);
    bool rivalSigned = false;
    rival.SignInAnonymously([&](const platform::BackendResult&) { rivalSigned = true; });
    RunFor([&] { return ownSignedIn && rivalSigned; });
    ASSERT_TRUE(FirebaseController::HasSignedInUser());
    ASSERT_TRUE(rival.currentUser());
    rivalId = rival.currentUser()->uid;
    RivalCall("setPlayerProfile", {{"userId", rivalId}, {"username", "Соперник"}, {"avatarId", 3}});
  }

  // Steps the world until the condition holds or 8000 rounds are over. Each round sleeps 500
  // microseconds of real time, which gives the server time to answer and makes the limit at least
  // four seconds. A condition that already holds costs no step, and a time-out is not reported.
  void RunFor(const std::function<bool()>& done) {
    for (int i = 0; i < 8000 && !done(); ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  // A call of `client`, answered before it returns.
  platform::BackendResult CallOf(platform::BackendSdk& client, const std::string& name, engine::Json data) {
    std::optional<platform::BackendResult> answer;
    client.Call(name, data, [&](const platform::BackendResult& r) { answer = r; });
    RunFor([&] { return answer.has_value(); });
    // If no answer came in time, the caller gets a default-made result instead of a hang.
    return answer.value_or(platform::BackendResult{});
  }
  // The rival's call, which must be accepted.
  platform::BackendResult RivalCall(const std::string& name, engine::Json data) {
    platform::BackendResult answer = CallOf(rival, name, std::move(data));
    // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
    // returns void.
    EXPECT_TRUE(answer.ok) << name << ": " << answer.errorMessage;
    return answer;
  }
  static std::string Logged() {
    std::string text;
    for (const engine::LogEntry& e : engine::Log::Recent()) text += "\n" + e.text;
    return text;
  }

  engine::testing::World world;
  platform::testing::BackendServer server;
  // Built on the world's engine, so world must stay declared above it: members are made in this
  // order and destroyed in reverse.
  platform::BackendSdk rival{world.engine()};
  std::string rivalId;
};

}  // namespace tg
