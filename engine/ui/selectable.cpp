/*
 * Derives a state from the interactable flag, the canvas groups and two pointer flags, and tints a
 * graphic to match. Pointer handlers update their flag and call UpdateTransition, which either
 * sets the tint at once or starts a fade; LateUpdate checks the state again and advances that
 * fade. Fade progress is shared through fadeFrom_, fadeTo_ and fadeElapsed_, which count only
 * while hasFade_ is true.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (isActiveAndEnabled()) UpdateTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(gameObject()).interactable;
}

Graphic* Selectable::targetGraphic() const {
  // Tests the stored id rather than the resolved pointer, so the fallback depends on whether a
  // target was assigned.
  if (!target_.id()) return GetComponent<Graphic>();
  return target_.get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  target_ = Ref<Graphic>(graphic);
  // The running fade started from the old graphic's tint, so it is dropped and the new graphic
  // gets its colour at once.
  hasFade_ = false;
  if (isActiveAndEnabled()) UpdateTransition(true);
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press dragged off the widget shows Normal, but pointerDown_ stays set, so coming back shows
  // Pressed again.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  pointerDown_ = true;
  UpdateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != InputButton::Left) return;
  pointerDown_ = false;
  UpdateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateTransition(false);
}

void Selectable::OnEnable() {
  UpdateTransition(true);
}

void Selectable::OnDisable() {
  // Cleared here so that a widget disabled in mid-press does not come back looking pressed.
  pointerDown_ = pointerInside_ = false;
  hasFade_ = false;
  if (transition == Transition::ColorTint)
    if (Graphic* g = targetGraphic()) g->tint = Color::white();
}

void Selectable::LateUpdate() {
  // Canvas groups above may have changed what the state is.
  UpdateTransition(false);
  if (!hasFade_) return;
  Graphic* g = targetGraphic();
  if (!g) {
    hasFade_ = false;
    return;
  }
  fadeElapsed_ += Engine::Current().time().unscaledDeltaTime;
  float t =
      colors.fadeDuration > 0 ? mathf::Clamp01(static_cast<float>(fadeElapsed_ / colors.fadeDuration)) : 1;
  g->tint = Color::Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1) hasFade_ = false;
}

void Selectable::UpdateTransition(bool instant) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color want;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      want = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      want = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      want = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      want = colors.disabledColor;
      break;
  }
  // Alpha is scaled too: a disabled alpha of 0.5 with a multiplier of 2 becomes 1.
  want = Scaled(want, colors.colorMultiplier);
  if (instant || colors.fadeDuration <= 0) {
    g->tint = want;
    fadeTo_ = want;
    hasFade_ = false;
    return;
  }
  // LateUpdate calls this each frame, so a fade already heading for `want` must not restart. With
  // no fade running, the actual tint is compared, and a tint changed from elsewhere is faded back.
  if (hasFade_ ? want == fadeTo_ : want == g->tint) return;
  // Starting from the present tint lets a state change in mid-fade carry on without a jump.
  fadeFrom_ = g->tint;
  fadeTo_ = want;
  fadeElapsed_ = 0;
  hasFade_ = true;
}

}  // namespace engine
