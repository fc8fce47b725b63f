// The scene loader's black screen: shows and hides by fading a full-screen black layer; it pops nothing
// and leaves the window below drawn.
#pragma once

#include "ui/win_basic.h"

namespace engine {
class CanvasGroup;
}

namespace tg {

class Win_BlackScreen final : public Win_Basic {
 public:
  engine::CanvasGroup* black = nullptr;
  float fadeInTime = 1;
  float fadeOutTime = 1;
  // Kept for the loader; the motor does not use it.
  float delay = 1;

  void Setup(float fadeIn, float fadeOut, float delayTime);
  // Raises no onWindowMotorShown / onWindowMotorHidden; the container deactivates the window.
  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;

 private:
  void FadeBlack(float alpha, float duration, Action onComplete);
  engine::Tween blackFade_;
};

// Registers the window templates of the loader's covers, both kept across scene changes: the black screen
// "Windows/Wins/blackScreen" and the loading curtain "Windows/Wins/loadingPanel" (the sea with the title
// and a spinner).
void RegisterBlackScreen();
void RegisterLoadingPanel();

}  // namespace tg
