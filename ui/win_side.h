// A window motor that slides its first child in from the right; it hides at once, like Win_Instant.
#pragma once

#include "engine/tween/ease.h"
#include "ui/window_motor.h"

namespace tg {

class Win_Side : public WindowMotor {
 public:
  engine::Ease easyTween = engine::Ease::outSine;
  float showTime = 0.3f;

  // Also gives the first child the anchors and size of the motor's rectangle.
  void Awake() override;
  // onWindowMotorShown comes when the slide has ended, not before it.
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;

 private:
  engine::Tween slide_;
};

}  // namespace tg
