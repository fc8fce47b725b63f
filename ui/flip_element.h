// Mirrors its object horizontally; the whole scale is replaced by (+-1, 1, 1).
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace tg {

class FlipElement : public engine::Component {
 public:
  bool IsFlipped = false;

  void Flip() { SetFlipped(!IsFlipped); }
  void SetFlipped(bool flipped) {
    IsFlipped = flipped;
    transform().SetLocalScale({flipped ? -1.f : 1.f, 1, 1});
  }
};

}  // namespace tg
