// SDL's events in the engine's terms: keys to KeyCode, window and pointer events to the input queue.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/input.h"

union SDL_Event;

namespace engine::sdl {

std::optional<KeyCode> MapKey(int32_t sdlKeycode);

// Turns window events into the engine's input queue. Pointer positions arrive in window coordinates
// (origin top-left) and leave in screen pixels (origin bottom-left, y up), scaled for high-density output.
class InputTranslator {
 public:
  explicit InputTranslator(InputState& input) : input_(input) {}

  // The window's size in its own coordinates and its drawable size in pixels.
  void SetSizes(int windowW, int windowH, int pixelW, int pixelH);
  // False for events it does not handle.
  bool Handle(const SDL_Event& event);

  Vector2 ToScreen(float windowX, float windowY) const;

 private:
  InputState& input_;
  int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
  int64_t finger_ = -1;  // the touch that acts as the first pointer
  bool minimized_ = false;
};

}  // namespace engine::sdl
