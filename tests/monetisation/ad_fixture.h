// A hub with the monetisation subsystem's ad service and rules, a crossword progress whose level a test
// sets, and the ad simulator as the ad source.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ad_rules.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/settings_controller.h"
#include "core/temp_variables.h"
#include "core/wallet.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "monetisation/ad_controller.h"
#include "monetisation/game_state_ad_rules.h"
#include "monetisation/video_ad_simulator.h"
#include "tests/core/hub_objects.h"
#include "ui/ui_parts.h"

namespace tg::testing {

// Gives the ad tests a running hub whose ad controller, ad rules and game objects come from
// AdParts. SetUp installs those parts before the hub is built, then keeps raw pointers to the
// rules and the simulator, so a test calls the rules directly and reads the outcome from the
// simulator's panel. The level, settings JSON, wallet and temp variables are the inputs a test
// sets.
struct AdParts final : UiParts {
  std::unique_ptr<IAdController> MakeAdController() override { return std::make_unique<AdController>(); }
  std::unique_ptr<IAdRules> MakeAdRules() override { return std::make_unique<GameStateAdRules>(); }
  std::unique_ptr<IGameObjects> MakeGameObjects() override { return std::make_unique<LevelObjects>(); }
};

class AdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::InstallParts(std::make_unique<AdParts>());
    hub = BuildHubObjects(world);
    // A fatal failure here makes gtest skip the test body, so tests use hub without a null check.
    ASSERT_NE(hub, nullptr);
    // This unchecked downcast holds because AdParts::MakeAdRules makes a GameStateAdRules;
    // installing other rules means changing this line too.
    rules = static_cast<GameStateAdRules*>(&hub->GameStateTools()->AdRules());
    simulator = &VideoAdSimulator::Instance();
  }

  void SetLevel(int level) { hub->GameObjects()->PlayerProgress()->SetCurrentLevelId(level); }
  void SetAdSettings(const std::string& json) {
    *SettingsController::Current().settings.Field(SettName::adSettings) = json;
  }
  IWallet& Wallet() { return *hub->Wallet(); }
  TempVariables& Temp() { return *hub->TempVariables(); }
  // A panel that was not made yet counts as no ad.
  bool AdOnScreen() const { return simulator->adPanel && simulator->adPanel->activeSelf(); }

  engine::testing::World world;
  GameManager* hub = nullptr;
  GameStateAdRules* rules = nullptr;
  VideoAdSimulator* simulator = nullptr;
};

}  // namespace tg::testing
