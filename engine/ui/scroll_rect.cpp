/*
 * Moves a content rect within a view in response to drags, the wheel, a glide and a spring, and
 * reports the result as a normalized position. The pointer handlers and LateUpdate first measure
 * both boxes in the view's local space, then correct a proposed position with CalculateOffset and
 * write it through SetContentAnchoredPosition, which measures again. OnBeginDrag records the start
 * that OnDrag works from, while LateUpdate samples the drag's speed and takes over once dragging_
 * is false. The cached bounds are valid only right after UpdateBounds, so it has to run before an
 * offset is calculated.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far past an edge a drag shows, for `overStretching` asked: less and less as it grows.
float RubberDelta(float overStretching, float viewSize) {
  // A view without size would divide by zero below. The result approaches viewSize but never
  // reaches it: 100 asked in a view of 200 gives k = 1 - 1 / 1.275 = 0.216, so about 43 is shown.
  if (viewSize <= 0) return 0;
  float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float goal = target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target, from either side. The value then lands on the
  // target with zero velocity, so the spring does not swing back and forth around the edge.
  if ((goal - current > 0) == (out > goal)) {
    out = goal;
    velocity = dt > 0 ? (out - goal) / dt : 0;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::content() const {
  return content_ ? &content_->transform() : nullptr;
}
void ScrollRect::SetContent(RectTransform* rect) {
  content_ = Ref<GameObject>(rect ? &rect->gameObject() : nullptr);
}
RectTransform* ScrollRect::viewport() const {
  return viewport_ ? &viewport_->transform() : nullptr;
}
void ScrollRect::SetViewport(RectTransform* rect) {
  viewport_ = Ref<GameObject>(rect ? &rect->gameObject() : nullptr);
}

RectTransform& ScrollRect::viewRect() const {
  RectTransform* v = viewport();
  return v ? *v : transform();
}

// Takes the content's four world corners into the view's space and boxes them, so a scaled or
// rotated content is measured by the area it covers there. Without content its bounds are all
// zero.
void ScrollRect::MeasureBounds(Bounds& viewBounds, Bounds& contentBounds) const {
  RectTransform& view = viewRect();
  Rect vr = view.rect();
  viewBounds = {vr.min(), vr.max()};
  RectTransform* c = content();
  if (!c) {
    contentBounds = {};
    return;
  }
  auto corners = c->GetWorldCorners();
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi = -lo;
  for (const Vector3& w : corners) {
    Vector2 p = view.InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view behaves as if it were the view's size, grown about its pivot.
  Vector2 excess = viewBounds.size() - (hi - lo);
  // The pivot decides which side the padding goes to. A content of 100 at the top of a view
  // spanning 0 to 300, with pivot y 1, has an excess of 200: lo goes from 200 to 0 and hi stays
  // 300, so it counts as resting in place at the top.
  Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    if (At(excess, a) <= 0) continue;
    At(lo, a) -= At(excess, a) * At(pivot, a);
    At(hi, a) += At(excess, a) * (1 - At(pivot, a));
  }
  contentBounds = {lo, hi};
}

// How far the content, once moved by `delta`, must still move to close a gap at a view edge; zero
// when there is none. With a view of 0 to 100 and content at 10 to 210, minOffset is -10 and the
// content has to go 10 left. Gaps up to 0.001 are ignored so that rounding does not keep the
// spring awake.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

// A disabled axis keeps its present coordinate, whatever the caller worked out for it. The bounds
// are measured again after the move so that later steps in the same frame see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position == now) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

// The cursor is taken in the view's space, which stays put while the content moves; in the
// content's own space each move would alter the next reading.
Vector2 ScrollRect::LocalCursor(Vector2 screen) const {
  return viewRect().InverseTransformPoint(Camera::ScreenToWorldPoint(screen));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  // Pressing stops a glide at once, even if no drag follows.
  if (data.button == InputButton::Left) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = content();
  if (data.button != InputButton::Left || !c) return;
  UpdateBounds();
  pointerStartLocal_ = LocalCursor(data.position);
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content();
  if (!dragging_ || data.button != InputButton::Left || !c) return;
  UpdateBounds();
  // Worked out from the drag's start rather than from the last event, so errors do not add up and
  // the content meets the cursor again after being held at an edge.
  Vector2 position = contentStartPosition_ + (LocalCursor(data.position) - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // `position` was just put exactly on the edge; this lets part of the overshoot back in. Pulled
    // 100 past the left edge of a view of 200, the offset is -100, RubberDelta gives -43, and the
    // content rests 43 beyond the edge.
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(viewBounds_.size(), a));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  // The wheel turned up (y > 0) shows what is above: the content moves down.
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (vertical && !horizontal) {
    // With one axis enabled, the stronger of the two wheel directions drives it, so a vertical
    // wheel also scrolls a horizontal list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may be wheeled past an edge; LateUpdate then springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::ShiftContent(Vector2 delta) {
  RectTransform* c = content();
  if (!c) return;
  c->SetLocalPosition(c->localPosition() + Vector3(delta.x, delta.y));
  // Both reference points move along with the content. Otherwise the next OnDrag would undo the
  // shift, and LateUpdate would take the jump for speed.
  contentStartPosition_ += delta;
  prevPosition_ += delta;
  UpdateBounds();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

// Moves the content first, then samples the drag speed, then compares with the previous frame.
// prevPosition_ must be updated last, since the speed is the distance from it.
void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  float dt = static_cast<float>(Engine::Current().time().unscaledDeltaTime);
  Vector2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Vector2 position = c->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(velocity_, a);
          At(position, a) =
              SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a
          // speed of 1000 is 135 after one second, in however many steps. Below 1 unit per second
          // it is cut to 0, as the decay alone would never end.
          At(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
          At(position, a) += At(velocity_, a) * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
      Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends toward the newest speed, by 20% at a dt of 0.02 and fully from 0.1 on, so one
      // uneven frame before release does not set the whole glide.
      velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.f, dt * 10));
    }
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      c->anchoredPosition() != prevPosition_) {
    // The first pass only records a state to compare with; no event is raised for it.
    bool first = !hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

// The share of the hidden length that lies before the view's min edge. A view of 0 to 100 over
// content at -50 to 250 gives 50 / 200 = 0.25. Content that fits has nothing hidden, so the answer
// is just 0 or 1. It measures into locals, leaving the cached bounds alone.
float ScrollRect::Normalized(int axis) const {
  Bounds vb, cb;
  MeasureBounds(vb, cb);
  float content = At(cb.size(), axis), view = At(vb.size(), axis);
  float contentMin = At(cb.min, axis), viewMin = At(vb.min, axis);
  if (content <= view || mathf::Approximately(content, view)) return viewMin > contentMin ? 1.f : 0.f;
  return (viewMin - contentMin) / (content - view);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content();
  if (!c) return;
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  // The inverse of Normalized: 0.25 with 200 hidden puts the content's min edge 50 before the
  // view's. `value` is not clamped, so one outside 0 to 1 places the content past an edge.
  float contentMin = At(viewBounds_.min, axis) - value * hidden;
  Vector3 local = c->localPosition();
  float now = axis == 0 ? local.x : local.y;
  float want = now + contentMin - At(contentBounds_.min, axis);
  if (std::fabs(now - want) <= 0.01f) return;
  (axis == 0 ? local.x : local.y) = want;
  c->SetLocalPosition(local);
  // A glide left running would carry the content away from the position just set.
  At(velocity_, axis) = 0;
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() const {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

float ScrollRect::horizontalNormalizedPosition() const {
  return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
  return Normalized(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalized(v, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalized(v, 1);
}

}  // namespace engine
