// A headless world with window contents made on the spot: a named object carrying the motor under test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui/win_instant.h"
#include "ui/windows_manager.h"

namespace tg::testing {

// Records its refreshes and hides into a shared log.
class LoggingWindow final : public Win_Instant {
 public:
  std::vector<std::string>* log = nullptr;
  void UpdateWindow() override { log->push_back("update:" + gameObject()->name()); }
  void Hide(Action onComplete) override {
    log->push_back("hide:" + gameObject()->name());
    Win_Instant::Hide(std::move(onComplete));
  }
};

struct WindowsFixture : ::testing::Test {
  engine::testing::World world;
  WindowsManager& manager = WindowsManager::instance();

  template <class Motor>
  Motor* Content(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<Motor>();
  }
  WindowContainer& Open(engine::GameObject* content) { return manager.CreateWindow(content).Show(); }
  template <class Motor = Win_Instant>
  WindowContainer& Open(const std::string& name) {
    return Open(Content<Motor>(name)->gameObject());
  }
  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> out;
    for (WindowContainer* w : manager.history()) out.push_back(w->GetContent()->name());
    return out;
  }
};

}  // namespace tg::testing
