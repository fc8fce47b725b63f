// Keeps its own object across scene changes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace tg {

class DDOL final : public engine::Component {
 public:
  void Awake() override {
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::DontDestroyOnLoad(root);
  }
};

}  // namespace tg
