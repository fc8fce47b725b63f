// The UI's per-context service: the event system, the text measurer and layout rebuilding.
//
// It installs two frame hooks when first used (a Canvas touches it on Awake):
//   Input phase       root canvases are placed for the current screen, dirty layouts rebuilt, then the
//                     event system processes the first pointer (event_system.h);
//   LateUpdate phase  after every LateUpdate: root canvases placed and dirty layouts rebuilt, so that what
//                     Update and the tweens changed is laid out before the frame is drawn.
// UiTraversal (ui_draw_list.h) does the same placement and rebuild again before it draws.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Canvas;
class EventSystem;
class TextMeasurer;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Current();

  EventSystem& events() { return *events_; }

  const TextMeasurer& measurer() const;
  void SetMeasurer(const TextMeasurer* measurer);
  uint64_t measurerVersion() const { return measurerVersion_; }

  void MarkLayoutDirty() { ++layoutVersion_; }
  uint64_t layoutVersion() const { return layoutVersion_; }

  // Places root canvases and rebuilds the layouts of canvases whose layout state changed.
  void Prepare();
  // Root canvases of the loaded scenes in hierarchy order (active scene first), active ones only.
  std::vector<Canvas*> RootCanvases() const;

 private:
  Engine& engine_;
  std::unique_ptr<EventSystem> events_;
  const TextMeasurer* measurer_ = nullptr;
  uint64_t measurerVersion_ = 1;
  uint64_t layoutVersion_ = 1;
  Engine::HookId inputHook_ = 0;
  Engine::HookId lateHook_ = 0;
};

}  // namespace engine
