// The engine's demo scene: what the executable shows until the game's own start-up takes over. It uses
// every part of the UI layer that a person can see or touch (text in both languages with rich runs and best
// fit, buttons, a scroll list, fills, masks, sprite recipes, sound), so a look at it tells whether the
// desktop front-end works.
#pragma once

namespace engine {
class SceneManager;
}

namespace tg {

inline constexpr const char* kDemoScene = "Demo";
// The developer scene of windows and effects: each window motor, the waiting spinner, a fly of coins, a
// skeletal animation and the spinner magnet. Reached from the demo scene's "UiDemoButton".
inline constexpr const char* kUiDemoScene = "UiDemo";

// Registers both scenes. Their texts follow the device language (Application::systemLanguage).
void RegisterDemoScene(engine::SceneManager& scenes);

}  // namespace tg
