/*
 * Plays a panel's entrance whenever it is enabled and its exit on Hide, using separate tweens for
 * fade, scale and the optional blur. Starting either one kills the fade and scale of the other, so
 * a quick reversal does not leave two tweens pulling on one value. Awake must run first, since the
 * others use canvasGroup unchecked.
 */
#include "ui/window_effect.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void WindowEffect::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  if (!root) root = gameObject();
  if (blur) blurImage = blur->GetComponent<engine::Image>();
}

void WindowEffect::SetBlur(float v) {
  // At v = 0.5 the default factor gives a strength of 1.55, with the tint halfway to blurColor.
  blurSize_ = blurFactor * v;
  if (blurImage) blurImage->tint = engine::Color::Lerp(engine::Color::white(), blurColor, v);
}

void WindowEffect::OnEnable() {
  if (blur) {
    canvasGroup->alpha = 0;
    blurTween_.Kill();
    blurTween_ = engine::Tween::Value(0.f, 1.f, 0.2, [this](float v) { SetBlur(v); })
                     .SetEase(engine::Ease::linear)
                     .BindTo(this);
  }
  Show();
}

void WindowEffect::Show() {
  fade_.Kill();
  scale_.Kill();
  // Starts from clear even if an earlier hide was cut short.
  canvasGroup->alpha = 0;
  if (useScale) transform().SetLocalScale(engine::Vector3::one() * scaleFactor);
  gameObject()->SetActive(true);
  fade_ = engine::Fade(canvasGroup, 1, 0.05).SetUpdate(true);
  if (useScale)
    scale_ = engine::Tween::Scale(gameObject(), 1, 0.3).SetEase(engine::Ease::outCubic).SetUpdate(true);
}

void WindowEffect::Hide() {
  fade_.Kill();
  scale_.Kill();
  fade_ = engine::Fade(canvasGroup, 0, 0.2).SetUpdate(true);
  // At normal game speed the blur's 0.4 s outlasts the 0.2 s fade and shrink, so root goes off
  // after both. Without a blur, Hide leaves root active at alpha 0.
  if (blur) {
    blurTween_.Kill();
    engine::Ref<WindowEffect> self(this);
    blurTween_ = engine::Tween::Value(1.f, 0.f, 0.4, [this](float v) { SetBlur(v); })
                     .SetEase(engine::Ease::linear)
                     .BindTo(this)
                     .OnComplete([self] {
                       if (WindowEffect* me = self.get(); me && me->root) me->root->SetActive(false);
                     });
  }
  if (useScale)
    scale_ =
        engine::Tween::Scale(gameObject(), scaleFactor, 0.2).SetEase(engine::Ease::inCubic).SetUpdate(true);
}

}  // namespace tg
