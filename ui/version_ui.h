// A label that shows the application's version.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class VersionUI : public engine::Component {
 public:
  engine::Text* versionText = nullptr;

  void Awake() override;
};

}  // namespace tg
