// Flies the objects to where a transform is when each flight is handed over.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "ui/fly.h"

namespace tg {

class FlyToTransform : public Fly {
 public:
  engine::Ref<engine::GameObject> target;

  engine::Vector3 GetTargetPos() override {
    engine::GameObject* g = target.get();
    return g ? g->transform().position() : engine::Vector3::zero();
  }
};

}  // namespace tg
