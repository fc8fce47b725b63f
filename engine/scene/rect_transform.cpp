#include "engine/scene/rect_transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

RectTransform* RectTransform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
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

float RectTransform::worldRotationZ() const {
  float r = localEuler_.z;
  for (RectTransform* p = parent(); p; p = p->parent()) r += p->localEuler_.z;
  return r;
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
  float rad = localEuler_.z * mathf::kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  Vector3 inParent{localPosition_.x + scaled.x * c - scaled.y * s, localPosition_.y + scaled.x * s + scaled.y * c,
                   localPosition_.z + scaled.z};
  RectTransform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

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
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void RectTransform::SetPosition(Vector3 world) {
  RectTransform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

}  // namespace engine
