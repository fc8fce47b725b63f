// A window motor without delay: the window counts as shown in the frame it is shown and vanishes at once
// when hidden (its fade runs on, unseen).
#pragma once

#include "ui/window_motor.h"

namespace tg {

class Win_Instant : public WindowMotor {
 public:
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;
};

}  // namespace tg
