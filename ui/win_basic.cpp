/*
 * Opens a window by fading it in while its root settles from scaleFactor to 1, and closes it the
 * opposite way. Show and Hide share the tween scale_ and complete it before starting their own, so
 * the callbacks of the earlier run come first. The canvas below goes off after the pop but comes
 * back before the shrink, so it is there behind the closing window.
 */
#include "ui/win_basic.h"

#include "engine/scene/game_object.h"
#include "ui/uix.h"

namespace tg {

void Win_Basic::Awake() {
  WindowMotor::Awake();
  Root();
}

engine::GameObject& Win_Basic::Root() {
  if (!scaledRoot) scaledRoot = gameObject();
  return *scaledRoot;
}

void Win_Basic::Show(Action onComplete) {
  // A show that starts while a hide runs finishes that hide first.
  scale_.Complete();
  RaiseShown();
  engine::GameObject& root = Root();
  root.transform().SetLocalScale(engine::Vector3::one() * scaleFactor);
  gameObject()->SetActive(true);
  FadeTo(1, 0.15);
  engine::Ref<Win_Basic> self(this);
  scale_ = engine::Tween::Scale(&root, 1, 0.3)
               .SetEase(engine::Ease::outCubic)
               .SetUpdate(true)
               .BindTo(this)
               .OnComplete([self, onComplete = std::move(onComplete)] {
                 // The window may be gone by the time the tween ends; then nothing is left to
                 // update and onComplete is dropped.
                 Win_Basic* me = self.get();
                 if (!me) return;
                 me->SetPreviousCanvas(false);
                 UIX::UpdateLayout(me->gameObject()->parent());
                 if (onComplete) onComplete();
               });
}

void Win_Basic::Hide(Action onComplete) {
  // A hide during the pop lets the show finish first, so its completion is not lost.
  scale_.Complete();
  SetPreviousCanvas(true);
  engine::GameObject& root = Root();
  // Taken before the shrink and put back after deactivation, so a reopened window starts from the
  // same place.
  engine::Vector3 position = root.transform().localPosition();
  FadeTo(0, 0.15);
  engine::Ref<Win_Basic> self(this);
  scale_ = engine::Tween::Scale(&root, scaleFactor, 0.15)
               .SetEase(engine::Ease::inCubic)
               .SetUpdate(true)
               .BindTo(this)
               .OnComplete([self, position, onComplete = std::move(onComplete)] {
                 Win_Basic* me = self.get();
                 if (!me) return;
                 me->gameObject()->SetActive(false);
                 me->Root().transform().SetLocalPosition(position);
                 if (onComplete) onComplete();
                 // onComplete may destroy the window, so the reference is read again before the
                 // hidden event.
                 if ((me = self.get())) me->RaiseHidden();
               });
}

}  // namespace tg
