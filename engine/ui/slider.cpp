/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. A press or
 * drag goes through UpdateDrag, which turns the cursor into a fraction, then SetNormalizedValue
 * and SetValue to Set, where the value is clamped, rounded, stored, drawn and announced. Changes
 * to the range or rounding take the same path through Reclamp.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  Reclamp();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Reclamp();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Reclamp();
}

void Slider::Reclamp() {
  Set(value_, true);
  // Set returns early when the value is unchanged, yet a new range still moves its fraction: 5 is
  // at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  // The ends may be given in either order; Clamp needs them sorted.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = static_cast<float>(mathf::RoundHalfEven(v));
  if (v == value_) return;
  // Stored and drawn before the event, so a listener that reads the slider sees the new value.
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // A range without length has no fraction to give, so the value counts as its start.
  if (mathf::Approximately(min_, max_)) return 0;
  return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(mathf::Lerp(min_, max_, v));
}

RectTransform* Slider::fillRect() const {
  return fill_ ? &fill_->transform() : nullptr;
}
void Slider::SetFillRect(RectTransform* rect) {
  fill_ = Ref<GameObject>(rect ? &rect->gameObject() : nullptr);
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const {
  return handle_ ? &handle_->transform() : nullptr;
}
void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = Ref<GameObject>(rect ? &rect->gameObject() : nullptr);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect()) {
    auto* image = fill->gameObject().GetComponent<Image>();
    // A filled image shows the fraction by itself, so its anchors are left alone.
    if (image && image->type == ImageType::Filled) {
      image->fillAmount = n;
    } else {
      Vector2 min{0, 0}, max{1, 1};
      if (reversed()) {
        At(min, a) = 1 - n;
      } else {
        At(max, a) = n;
      }
      fill->SetAnchors(min, max);
    }
  }
  if (RectTransform* handle = handleRect()) {
    Vector2 min{0, 0}, max{1, 1};
    // Both anchors coincide along the axis, making the handle a point on the track. At 0.25 from
    // right to left it sits at 0.75, and the fill spans 0.75 to 1.
    At(min, a) = At(max, a) = reversed() ? 1 - n : n;
    handle->SetAnchors(min, max);
  }
}

// Measures in the parent's rect because the handle and fill move with the value, which would shift
// the scale during a drag.
void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect()) area = h->parent();
  if (!area)
    if (RectTransform* f = fillRect()) area = f->parent();
  if (!area) area = &transform();
  Rect r = area->rect();
  int a = axis();
  float length = a == 0 ? r.width : r.height;
  if (length <= 0) return;
  Vector2 local = area->InverseTransformPoint(Camera::ScreenToWorldPoint(data.position));
  // With xMin -100 and width 200, a cursor at local x 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed. A cursor beyond the ends gives 0 or 1.
  float n = mathf::Clamp01(((a == 0 ? local.x : local.y) - (a == 0 ? r.xMin() : r.yMin())) / length);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == InputButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == InputButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the value into range without raising the event; the visuals are refreshed separately
  // since Set skips them for an unchanged value.
  Set(value_, false);
  UpdateVisuals();
}

}  // namespace engine
