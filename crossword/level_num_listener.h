// The level caption: the translated title and the current level number.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class LevelNumListener final : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  // A line break between the title and the number; a blank otherwise.
  bool wrap = true;
  // Refreshed by each level start of the scene's crossword controller instead of on every enable.
  bool updateByAction = false;

  void UpdateLevelNum();

  void OnEnable() override;
  void OnDisable() override { preStart_.reset(); }

 private:
  engine::Subscription preStart_;
};

}  // namespace tg
