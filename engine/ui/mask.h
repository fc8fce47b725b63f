// Clipping: children of a Mask or a RectMask2D are drawn and hit only inside its rect (the screen-aligned
// box around it when rotated). Clips of nested masks intersect. A Mask clips to its own graphic's rect and
// can hide that graphic (showMaskGraphic false: still a raycast target, not drawn); a RectMask2D needs no
// graphic.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

class RectMask2D : public Component {};

}  // namespace engine
