// The canvases of the active scene, switched off while a full-screen window covers them and back on
// after: only those that were on come back.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Canvas;
}

namespace tg {

class SceneCanvases {
 public:
  void Turn(bool turn);

 private:
  std::vector<engine::Ref<engine::Canvas>> off_;
};

}  // namespace tg
