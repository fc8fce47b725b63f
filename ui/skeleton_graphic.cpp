#include "ui/skeleton_graphic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"

namespace tg {

void SkeletonGraphic::SetSkeletonData(const SkeletonData* data) {
  state_ = SkeletonAnimationState(data);
}

void SkeletonGraphic::Awake() {
  engine::Vector2 size = transform().sizeDelta();
  if (size.x <= 0 || size.y <= 0) size = {100, 100};
  body_ = engine::GameObject::Create("Body", gameObject());
  body_->transform().SetSizeDelta({size.x * 0.6f, size.y * 0.6f});
  auto* image = body_->AddComponent<engine::Image>();
  image->sprite = "circle";
  image->raycastTarget = false;
  for (int i = 0; i < 2; ++i) {
    limbs_[i] = engine::GameObject::Create(i == 0 ? "LimbLeft" : "LimbRight", body_);
    limbs_[i]->transform().SetSizeDelta({size.x * 0.15f, size.y * 0.5f});
    limbs_[i]->transform().SetPivot({0.5f, 1});
    limbs_[i]->transform().SetAnchoredPosition({(i == 0 ? -0.3f : 0.3f) * size.x, 0});
    auto* limb = limbs_[i]->AddComponent<engine::Image>();
    limb->sprite = "rounded:0.5";
    limb->raycastTarget = false;
  }
}

void SkeletonGraphic::Update() {
  state_.Update(static_cast<float>(engine::Time::deltaTime()) * timeScale);
  Pose();
}

void SkeletonGraphic::Pose() {
  const TrackEntry* e = state_.GetCurrent(0);
  float phase = 0;
  if (e && e->duration > 0) phase = std::fmod(e->trackTime, e->duration) / e->duration;
  const float swing = std::sin(phase * 6.2831853f);
  if (body_) body_->transform().SetLocalScale({1 + 0.05f * swing, 1 - 0.05f * swing, 1});
  for (int i = 0; i < 2; ++i) {
    if (limbs_[i]) limbs_[i]->transform().SetLocalRotationZ((i == 0 ? 25.f : -25.f) * swing);
  }
}

}  // namespace tg
