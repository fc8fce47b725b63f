// Tweens of UI values, on the target-bound tween of engine/tween: the graphic or group is the target, so
// Kill(target) reaches the tween and the tween is dropped when the target goes.
//
//   Fade(windowGroup, 0, 0.15).SetUpdate(true).OnComplete([this] { Hide(); }).BindTo(this);
//   FadeColor(label, Color::white(), 0.3);
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// A canvas group's alpha.
inline Tween Fade(CanvasGroup* group, float alpha, double duration) {
  return Tween::To(
      group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, alpha,
      duration);
}

// The alpha of an Image's or a Text's colour (its rgb stays).
inline Tween Fade(Graphic* graphic, float alpha, double duration) {
  return Tween::To(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, alpha,
      duration);
}

// An Image's or a Text's colour.
inline Tween FadeColor(Graphic* graphic, Color color, double duration) {
  return Tween::To(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, color, duration);
}

}  // namespace engine
