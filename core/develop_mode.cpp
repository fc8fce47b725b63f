/*
 * Keeps the switch in PlayerPrefs and its change event in an engine service, so the state is read
 * from storage on each query while listeners belong to the current engine.
 */
#include "core/develop_mode.h"

#include "engine/core/engine.h"
#include "engine/prefs/player_prefs.h"

namespace tg::DevelopMode {

namespace {
struct DevelopModeEvents {
  explicit DevelopModeEvents(engine::Engine&) {}
  engine::Event<bool> changed;
};
}  // namespace

bool IsDevelopMode() {
  return engine::PlayerPrefs::GetInt(kStorageKey, 0) == 1;
}

void TurnDevelopMode(bool on) {
  engine::PlayerPrefs::SetInt(kStorageKey, on ? 1 : 0);
  // Raised even when the state has not changed, so listeners must accept the same value twice.
  OnDevelopModeChanged().Invoke(on);
}

void CallCurrentDevelopMode() {
  OnDevelopModeChanged().Invoke(IsDevelopMode());
}

engine::Event<bool>& OnDevelopModeChanged() {
  return engine::Engine::Current().Service<DevelopModeEvents>().changed;
}

}  // namespace tg::DevelopMode
