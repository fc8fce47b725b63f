// The script host of the running game: canvas and object positions from the UI layer, screenshots from
// whatever draws the screen.
#pragma once

#include <functional>
#include <string>

#include "app/script_driver.h"

namespace engine {
class GameObject;
}

namespace tg {

// The object has this name, or its path ends with this path ("Card/CloseButton").
bool MatchesNameOrPath(const engine::GameObject& go, std::string_view nameOrPath);

class GameScriptHost final : public ScriptHost {
 public:
  using ScreenshotFn = std::function<bool(const std::string& path, std::string& error)>;
  explicit GameScriptHost(ScreenshotFn screenshot) : screenshot_(std::move(screenshot)) {}

  // Canvas units of the first root canvas (origin at its bottom-left) to screen pixels.
  engine::Vector2 CanvasToScreen(engine::Vector2 canvas) override;
  // The last-drawn (so topmost) graphic whose object has this name or path; an object without a graphic
  // is found by name and its rect's centre used.
  std::optional<engine::Vector2> ObjectScreenCentre(std::string_view nameOrPath) override;
  bool Screenshot(const std::string& path, std::string& error) override;

 private:
  ScreenshotFn screenshot_;
};

}  // namespace tg
