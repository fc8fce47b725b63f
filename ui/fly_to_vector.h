// Flies the objects to a fixed point, optionally relative to the animator and scattered over a zone.
#pragma once

#include "ui/fly.h"

namespace tg {

class FlyToVector : public Fly {
 public:
  engine::Vector3 targetPos;
  bool useRelativePos = false;
  bool useRandom = false;
  // Half extents in x and y; z is never scattered.
  engine::Vector3 randomZone;

  engine::Vector3 GetTargetPos() override;
};

}  // namespace tg
