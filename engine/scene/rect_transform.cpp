/*
 * Derives rectangles and world coordinates from stored local values each time they are asked for,
 * walking up the parents; nothing is cached. Sizes come down from ParentRect through RectIn, and
 * points go up through TransformPoint or back down through InverseTransformPoint. Because
 * localPosition_ is stored and anchoredPosition is derived, a change of rect has to rewrite
 * positions: the setters for anchors, pivot and size go through ChangeRect, which restores this
 * object's anchored position and then repairs the subtree with ReanchorChildren.
 */
#include "engine/scene/rect_transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

namespace {
constexpr Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* RectTransform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

size_t RectTransform::childCount() const {
  return owner_.childCount();
}

RectTransform* RectTransform::GetChild(size_t index) const {
  GameObject* c = owner_.GetChild(index);
  return c ? &c->transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* parent, bool keepWorld) {
  owner_.SetParent(parent ? &parent->gameObject() : nullptr, keepWorld);
}

Rect RectTransform::ParentRect() const {
  RectTransform* p = parent();
  return p ? p->rect() : Rect{};
}

Vector2 RectTransform::SizeIn(const Rect& parentRect) const {
  return Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vector2 size = SizeIn(parentRect);
  return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // Unclamped, so anchors and pivots outside 0..1 extrapolate beyond the parent's rect.
  Vector2 a{mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
            mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return parentRect.min() + Mul(parentRect.size(), a);
}

Rect RectTransform::rect() const {
  return RectIn(ParentRect());
}

Vector2 RectTransform::anchoredPosition() const {
  return Vector2(localPosition_) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Vector2 p = v + AnchorReference(ParentRect());
  localPosition_.x = p.x;
  localPosition_.y = p.y;
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
  // Both values must be read before the change, since they are computed from the very fields it
  // alters.
  Vector2 anchored = anchoredPosition();
  Rect old = rect();
  change();
  SetAnchoredPosition(anchored);
  // The rect's corner is -size * pivot, so comparing rects also catches a pivot change at constant
  // size. Equal rects give children the same anchor references, so there is nothing to move.
  if (!(rect() == old)) ReanchorChildren(old);
}

// Expects the new anchors, pivot and size to be in place already. Example: the width grows from
// 200 to 300 with pivot 0.5, and a child anchored to the right edge sits at x = 90. Its reference
// was -100 + 200 = 100, so its anchored x is -10; the new reference is -150 + 300 = 150, which
// puts it at 140.
void RectTransform::ReanchorChildren(const Rect& oldRect) {
  Rect now = rect();
  for (size_t i = 0; i < owner_.childCount(); ++i) {
    RectTransform& c = owner_.GetChild(i)->transform();
    Vector2 anchored = Vector2(c.localPosition_) - c.AnchorReference(oldRect);
    Rect childOld = c.RectIn(oldRect);
    Vector2 p = anchored + c.AnchorReference(now);
    c.localPosition_.x = p.x;
    c.localPosition_.y = p.y;
    // Recursion stops where a child's rect is unchanged, as with a child of fixed size; only
    // stretched children pass the change further down.
    if (!(c.rect() == childOld)) c.ReanchorChildren(childOld);
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  ChangeRect([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  ChangeRect([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeRect([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  ChangeRect([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  ChangeRect([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// With sizeDelta 100, pivot 0.5 and anchored position 0, the offsets are -50 and 50. Setting the
// minimum to -30 gives d = 20, size 80 and anchored position 10, so the maximum stays 10 + 40 =
// 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  Vector2 anchored = anchoredPosition() + Mul(d, Vector2::one() - pivot_);
  SetSizeDelta(sizeDelta_ - d);
  // Comes after the resize, which would otherwise put the old anchored position back.
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  Vector2 anchored = anchoredPosition() + Mul(d, pivot_);
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchored);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin()}, Vector3{r.xMin(), r.yMax()}, Vector3{r.xMax(), r.yMax()},
          Vector3{r.xMax(), r.yMin()}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& p : c) p = TransformPoint(p);
  return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Vector2 sd = sizeDelta_;
  // Takes off what the anchors contribute: for size 120 in a parent of 200 with anchors 0.25 and
  // 0.75, the delta is 120 - 100 = 20.
  At(sd, a) = size - At(ParentRect().size(), a) * (At(anchorMax_, a) - At(anchorMin_, a));
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.f : 0.f;
  Vector2 min = anchorMin_, max = anchorMax_, sd = sizeDelta_;
  At(min, a) = anchor;
  At(max, a) = anchor;
  // With both anchors on the same edge the parent adds nothing, so the delta is the size itself.
  At(sd, a) = size;
  SetAnchors(min, max);
  SetSizeDelta(sd);
  Vector2 anchored = anchoredPosition();
  float p = At(pivot_, a);
  // Places the pivot, not the edge. For the right edge with inset 10, size 50 and pivot 0.5 the
  // result is -35, so the object's right side lies at -35 + 25 = -10. The other axis keeps its
  // anchored position.
  At(anchored, a) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
  SetAnchoredPosition(anchored);
}

Vector3 RectTransform::lossyScale() const {
  Vector3 s = localScale_;
  for (RectTransform* p = parent(); p; p = p->parent()) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

// Plain sum of angles, not wrapped to 0..360.
float RectTransform::worldRotationZ() const {
  float r = localEuler_.z;
  for (RectTransform* p = parent(); p; p = p->parent()) r += p->localEuler_.z;
  return r;
}

void RectTransform::SetWorldRotationZ(float degrees) {
  RectTransform* p = parent();
  localEuler_.z = degrees - (p ? p->worldRotationZ() : 0.f);
}

// Scales, rotates, then translates, and repeats this in each parent. Point (1, 0) with scale 2,
// rotation 90 and position (10, 0) becomes (10, 2).
Vector3 RectTransform::TransformPoint(Vector3 local) const {
  float rad = localEuler_.z * mathf::kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vector3 inParent{localPosition_.x + scaled.x * c - scaled.y * s,
                   localPosition_.y + scaled.x * s + scaled.y * c, localPosition_.z + scaled.z};
  RectTransform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order, outermost parent first: (10, 2) from the example
// there goes back to (1, 0). An axis with zero scale has no inverse and yields 0.
Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
  RectTransform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vector3 d = inParent - localPosition_;
  float rad = -localEuler_.z * mathf::kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  Vector3 r{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vector3 RectTransform::position() const {
  RectTransform* p = parent();
  // localPosition_ is in the parent's space, so the parent does the transform; this object's own
  // scale and rotation don't affect it.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void RectTransform::SetPosition(Vector3 world) {
  RectTransform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

}  // namespace engine
