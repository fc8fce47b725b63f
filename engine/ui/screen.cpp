/*
 * Holds the window size of an engine context and has the root canvases placed again as soon as it
 * changes; the Screen functions find that state through Engine::Current() on each call, so a
 * current context must exist.
 */
#include "engine/ui/screen.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ScreenState::SetSize(int width, int height) {
  if (width < 1 || height < 1 || (width == width_ && height == height_)) return;
  width_ = width;
  height_ = height;
  if (UiSystem* ui = engine_.FindService<UiSystem>())
    for (Canvas* c : ui->RootCanvases()) c->PlaceRoot();
}

namespace Screen {
static ScreenState& S() {
  return Engine::Current().Service<ScreenState>();
}
int width() {
  return S().width();
}
int height() {
  return S().height();
}
Vector2 size() {
  return {static_cast<float>(S().width()), static_cast<float>(S().height())};
}
void SetSize(int width, int height) {
  S().SetSize(width, height);
}
}  // namespace Screen

}  // namespace engine
