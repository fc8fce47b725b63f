// Position, rotation, scale and rectangle of a GameObject in its parent's space.
//
// Canvas space: x to the right, y up, units are canvas units (the reference canvas is 1080 x 1920).
// localPosition is the pivot's position relative to the parent's pivot. Rotation is about z, in degrees.
#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  RectTransform* parent() const;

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
  void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
  void SetPivot(Vector2 v) { pivot_ = v; }
  void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

  // World space: the composition of every parent's position, rotation and scale.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector3 lossyScale() const;
  float worldRotationZ() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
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
