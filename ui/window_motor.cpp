/*
 * Gives the motors a shared fade, an instant hide and button handlers. Closing goes through the
 * manager, which finds the container and comes back to the motor's hide. Handlers are copied
 * before they run, so one may replace itself.
 */
#include "ui/window_motor.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/windows_manager.h"

namespace tg {

void WindowMotor::Awake() {
  Group();
}

// Finds or adds the group on demand, so a fade may start before Awake.
engine::CanvasGroup& WindowMotor::Group() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  return *canvasGroup;
}

engine::Tween WindowMotor::FadeTo(float alpha, double duration) {
  fade_.Kill();
  fade_ = engine::Fade(&Group(), alpha, duration).SetUpdate(true);
  return fade_;
}

void WindowMotor::SetPreviousCanvas(bool on) const {
  if (!hidePreviousWindowCanvas) return;
  if (WindowContainer* below = WindowsManager::instance().GetPreviousWindow())
    if (engine::Canvas* canvas = below->GetCanvas()) canvas->SetEnabled(on);
}

void WindowMotor::HideAtOnce(const Action& onComplete) {
  // Must precede onComplete, which takes this window out of the history and so changes which entry
  // is below the top.
  SetPreviousCanvas(true);
  FadeTo(0, 0.15);
  gameObject()->SetActive(false);
  // onComplete may destroy this motor; the reference then reads null.
  engine::Ref<WindowMotor> self(this);
  if (onComplete) onComplete();
  if (self.get()) RaiseHidden();
}

void WindowMotor::RaiseShown() const {
  if (Action fn = onWindowMotorShown_) fn();
}

void WindowMotor::RaiseHidden() const {
  if (Action fn = onWindowMotorHidden_) fn();
}

void WindowMotor::Close() {
  WindowsManager::instance().CloseWindow(gameObject());
}

void WindowMotor::CloseButton() {
  engine::Ref<WindowMotor> self(this);
  if (Action fn = onCloseButton_) fn();
  if (self.get()) Close();
}

void WindowMotor::ConfirmButton() {
  if (Action fn = onConfirmButton_) fn();
}

void WindowMotor::UpdateWindow() {
  engine::Log::Info("UpdateWindow");
}

}  // namespace tg
