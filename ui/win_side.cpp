/*
 * Slides the window's first child in from one window width to the right, and reports the window as
 * shown when the slide ends. Without a child, the same completion steps run at once. Hide
 * completes a running slide first, so its shown event and callback are not lost.
 */
#include "ui/win_side.h"

#include "engine/scene/game_object.h"

namespace tg {

void Win_Side::Awake() {
  WindowMotor::Awake();
  if (engine::GameObject* page = gameObject()->GetChild(0)) {
    const engine::RectTransform& own = transform();
    page->transform().SetAnchors(own.anchorMin(), own.anchorMax());
    page->transform().SetSizeDelta(own.sizeDelta());
  }
}

void Win_Side::Show(Action onComplete) {
  slide_.Complete();
  gameObject()->SetActive(true);
  engine::GameObject* page = gameObject()->GetChild(0);
  engine::Ref<Win_Side> self(this);
  auto shown = [self, onComplete = std::move(onComplete)] {
    Win_Side* me = self.get();
    if (!me) return;
    me->RaiseShown();
    // A handler of the shown event may destroy the window, so the reference is checked again.
    if (!(me = self.get())) return;
    me->FadeTo(1, 0.15);
    me->SetPreviousCanvas(false);
    if (onComplete) onComplete();
  };
  if (!page) {
    shown();
    return;
  }
  engine::Vector3 at = page->transform().position();
  // The position is in world units, so the width is scaled: 1000 wide at scale 0.5 shifts the page
  // by 500.
  at.x += transform().rect().width * transform().lossyScale().x;
  page->transform().SetPosition(at);
  slide_ = engine::Tween::LocalMoveX(page, 0, showTime)
               .SetEase(easyTween)
               .SetUpdate(true)
               .BindTo(this)
               .OnComplete(std::move(shown));
}

void Win_Side::Hide(Action onComplete) {
  slide_.Complete();
  HideAtOnce(onComplete);
}

}  // namespace tg
