// The developer-mode switch: the preference integer "DevelopMode" (1 = on), with a change event that
// scene objects follow to show or hide developer aids.
#pragma once

#include "engine/core/event.h"

namespace tg {

namespace DevelopMode {
inline constexpr const char* kStorageKey = "DevelopMode";

bool IsDevelopMode();
// Stores the state, then raises OnDevelopModeChanged.
void TurnDevelopMode(bool on);
// Raises OnDevelopModeChanged with the stored state, for listeners made before the hub started.
void CallCurrentDevelopMode();
engine::Event<bool>& OnDevelopModeChanged();
}  // namespace DevelopMode

}  // namespace tg
