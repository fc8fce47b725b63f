/*
 * Shows a window without waiting for its fade: onComplete runs before Show returns, and hiding
 * goes through HideAtOnce.
 */
#include "ui/win_instant.h"

#include "engine/scene/game_object.h"

namespace tg {

void Win_Instant::Show(Action onComplete) {
  RaiseShown();
  gameObject()->SetActive(true);
  FadeTo(1, 0.15);
  SetPreviousCanvas(false);
  if (onComplete) onComplete();
}

void Win_Instant::Hide(Action onComplete) {
  HideAtOnce(onComplete);
}

}  // namespace tg
