// The on-screen log console of developer mode: every log line but the warnings, over the top half of the
// screen and above everything else, shown and hidden by a tap on the top centre of the screen.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace tg {

class MyConsole final : public engine::Component {
 public:
  // The lines the label holds: the newest ones, so that a long run never slows the frame; `output`
  // keeps every line.
  static constexpr size_t kShownLines = 200;

  // The console that woke last.
  static MyConsole* MC();

  bool show = false;
  std::string output;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void ShowHideConsole();
  void SetShow(bool on);
  void HandleLog(const engine::LogEntry& entry);

 private:
  void Build();
  engine::Subscription sink_;
  // The canvas is a root object of its own: held by Refs, so that one destroyed first reads as none.
  engine::Ref<engine::GameObject> view_;
  engine::Ref<engine::Text> label_;
  engine::Ref<engine::ScrollRect> scroll_;
  std::string shown_;
  size_t shownLines_ = 0;
  bool dirty_ = false;
};

// Toggles the console on a press of the first pointer in the tap zone, in developer mode.
class ConsoleController final : public engine::Component {
 public:
  bool showConsole = false;

  // Above 94 % of the height, between 40 % and 60 % of the width (all strictly), in screen pixels.
  static bool InTapZone(engine::Vector2 pointer, engine::Vector2 screen);

  void Start() override;
  void Update() override;
  void OnDestroy() override { developMode_.reset(); }

 private:
  engine::Subscription developMode_;
};

}  // namespace tg
