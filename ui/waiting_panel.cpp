#include "ui/waiting_panel.h"

#include <cmath>

#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/ui_build.h"
#include "ui/waiting_animation.h"

namespace tg {
namespace {

constexpr const char* kTemplate = "WaitingPanel/WaitingPanel";
// Above every window the manager can place for a long while.
constexpr int kSortingOrder = 30000;

}  // namespace

void RegisterWaitingPanel() {
  engine::Resources::RegisterTemplate(kTemplate, [](engine::GameObject& root) {
    engine::GameObject* canvas = ui_build::Canvas("Canvas", kSortingOrder, &root);
    engine::GameObject* back = ui_build::Panel("BackGround", canvas, engine::Color(0, 0, 0, 0.4f), true);
    // Only the background decides whether touches pass: the dots take none.
    BuildSpinner(canvas, {0, 0}, engine::palette::pearl);
    auto* panel = root.AddComponent<WaitingPanel>();
    panel->backGround = back->GetComponent<engine::Image>();
  });
}

WaitingPanel& WaitingPanel::instance() {
  engine::Ref<WaitingPanel>& slot = engine::PerContext<engine::Ref<WaitingPanel>>();
  if (WaitingPanel* p = slot.get()) return *p;
  RegisterWaitingPanel();
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  engine::DontDestroyOnLoad(go);
  go->SetActive(false);
  WaitingPanel* p = go->GetComponent<WaitingPanel>();
  slot = p;
  return *p;
}

void WaitingPanel::Turn(bool turn, float timeOut, std::function<void()> onTimeOut) {
  Turn(turn, true, timeOut, std::move(onTimeOut));
}

void WaitingPanel::Turn(bool turn, bool blockAll, float timeOut, std::function<void()> onTimeOut) {
  if (backGround) backGround->raycastTarget = blockAll;
  gameObject()->SetActive(turn);
  SetTimeOut(turn, timeOut, std::move(onTimeOut));
}

void WaitingPanel::SetTimeOut(bool turn, float timeOut, std::function<void()> onTimeOut) {
  StopAllRoutines();
  if (turn) StartRoutine(TimeOut(timeOut, std::move(onTimeOut)));
}

engine::Routine WaitingPanel::TimeOut(float timeOut, std::function<void()> onTimeOut) {
  // Real seconds: the game may wait with its time scale at 0.
  double t = 0;
  co_await engine::NextFrame();
  for (;;) {
    t += engine::Time::unscaledDeltaTime() / timeOut;
    if (t > 1 || std::isnan(t)) break;
    co_await engine::NextFrame();
  }
  engine::Log::Info("Waiting timeout");
  // Turning off stops this routine; the action outlives it in this frame only.
  std::function<void()> action = std::move(onTimeOut);
  Turn(false);
  if (action) action();
}

}  // namespace tg
