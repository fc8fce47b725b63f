// The default window motor: the window fades in with a scale pop and shrinks out.
#pragma once

#include "engine/core/math.h"
#include "ui/window_motor.h"

namespace engine {
class GameObject;
}

namespace tg {

class Win_Basic : public WindowMotor {
 public:
  // The object that is scaled; the motor's own object when the template sets none.
  engine::GameObject* scaledRoot = nullptr;
  float scaleFactor = 1.1f;

  void Awake() override;
  // Pops in over 0.3 s; the canvas below goes off (hidePreviousWindowCanvas) only when the pop is done.
  void Show(Action onComplete) override;
  // Shrinks out over 0.15 s and ends where scaledRoot stood when the hide began.
  void Hide(Action onComplete) override;

 private:
  engine::GameObject& Root();
  engine::Tween scale_;
};

}  // namespace tg
