// The hub of a test world built as far as its game objects (wallet, crossword progress, level flow):
// the frames before the settings update, with a remote configuration that never leaves the machine.
#pragma once

#include "core/game_manager.h"
#include "core/settings_controller.h"
#include "engine/core/event.h"
#include "engine/testing/world.h"
#include "tests/core/fake_remote_config.h"

namespace tg::testing {

// Null when the objects were not built within 200 frames.
inline GameManager* BuildHubObjects(engine::testing::World& world) {
  InstallFakeRemoteConfig();
  auto* hub = static_cast<GameManager*>(&GameManager::Instance());
  hub->CreateAdController();
  *SettingsController::Current().settings.Field(SettName::serviceSettings) =
      R"({"checkInternetUrl":"http://127.0.0.1:9/"})";
  bool built = false;
  engine::Subscription sub = hub->OnGameObjectsSetupCompleted().Subscribe([&] { built = true; });
  hub->Create({});
  return world.StepUntil([&] { return built; }, 200) ? hub : nullptr;
}

}  // namespace tg::testing
