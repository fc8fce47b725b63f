// The window's size in pixels, one per engine context (default 540 x 960, portrait). The backend sets it
// when the window opens or resizes; tests set it to try other screens. Root canvases follow it at once.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Engine;

class ScreenState {
 public:
  explicit ScreenState(Engine& engine) : engine_(engine) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Sizes below one pixel are ignored.
  void SetSize(int width, int height);

 private:
  Engine& engine_;
  int width_ = 540;
  int height_ = 960;
};

// Reads and writes of the current context's screen.
namespace Screen {
int width();
int height();
Vector2 size();
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace engine
