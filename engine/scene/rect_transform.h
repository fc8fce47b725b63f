// Position, rotation, scale and rectangle of a GameObject in its parent's space.
//
// Canvas space: x to the right, y up, in canvas units (a root canvas maps them to screen pixels by its
// scale factor; see engine/ui/canvas.h). Rotation is about z, in degrees, counter-clockwise.
//
// Stored state: localPosition (the pivot's position relative to the parent's pivot), rotation, scale,
// anchors, pivot and sizeDelta. The rest is derived from them and the parent's rect:
//   rect size        = parent size * (anchorMax - anchorMin) + sizeDelta
//   rect             = the rectangle relative to the own pivot: (-size * pivot, size)
//   anchor reference = parent.rect.min + parent size * lerp(anchorMin, anchorMax, pivot)
//   anchoredPosition = localPosition - anchor reference
//   offsetMin        = anchoredPosition - sizeDelta * pivot        (lower-left corner from its anchor)
//   offsetMax        = anchoredPosition + sizeDelta * (1 - pivot)  (upper-right corner from its anchor)
// Changing anchors, pivot or sizeDelta keeps anchoredPosition. When a rect changes size or pivot, every child
// keeps its anchoredPosition and sizeDelta, so a child anchored to a corner or stretched follows its parent.
// An object without a parent measures against an empty rect at the origin.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class RectTransform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  explicit RectTransform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  RectTransform* parent() const;
  size_t childCount() const;
  RectTransform* GetChild(size_t index) const;
  // GameObject::SetParent: with keepWorld the world position, rotation and scale stay; without it the local
  // position, rotation and scale do.
  void SetParent(RectTransform* parent, bool keepWorld = true);

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  float localRotationZ() const { return localEuler_.z; }
  void SetLocalRotationZ(float degrees) { localEuler_.z = degrees; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle relative to the pivot, in local units.
  Rect rect() const;
  // Corners in local and in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Sets the size along one axis to `size`, whatever the anchors add.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge (both anchors on it along that axis), `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // World space: the composition of every parent's position, rotation and scale.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float worldRotationZ() const;
  void SetWorldRotationZ(float degrees);
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  Rect ParentRect() const;
  Vector2 SizeIn(const Rect& parentRect) const;
  Rect RectIn(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Applies a change of anchors, pivot or size: keeps the anchored position and re-anchors the children.
  template <class F>
  void ChangeRect(F&& change);
  // This rect was `oldRect`; children keep their anchored positions against the new one.
  void ReanchorChildren(const Rect& oldRect);

  GameObject& owner_;
  Vector3 localPosition_;
  Vector3 localScale_ = Vector3::one();
  Vector3 localEuler_;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
