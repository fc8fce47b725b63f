/*
 * Runs the internet probe over real HTTP requests, once against a local test server and once
 * against a local port expected not to answer. Each round sets the address in the settings before
 * creating the probe, then steps the world until the callback has reported.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/check_internet.h"
#include "core/settings_controller.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "tests/platform/backend_server.h"

namespace tg {
namespace {

TEST(CheckInternetTest, EachProbeAnswersOnceAndRemovesItsObject) {
  engine::testing::World world;
  platform::testing::BackendServer server;  // its front page stands for the public site
  std::vector<bool> answers;
  for (const std::string& url : {server.httpBase() + "/", std::string("http://127.0.0.1:9/")}) {
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"checkInternetUrl":")" + url + R"("})";
    CheckInternet::Create(3, [&](bool reachable) { answers.push_back(reachable); });
    EXPECT_TRUE(engine::GameObject::Find("CheckConnection"));
    size_t before = answers.size();
    // Network replies need real time, so each step sleeps; the wait ends after 10000 steps.
    for (int i = 0; i < 10000 && answers.size() == before; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    world.Step(2);
    EXPECT_FALSE(engine::GameObject::Find("CheckConnection")) << url;
  }
  // Exactly two entries also prove that neither probe reported twice.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tg
