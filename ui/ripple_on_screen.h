// Water ripples where the player touches: one with a pop on each press, more while a held touch travels.
//
// Ripples are pooled: each one is a clone of the ripple template, reused once its distortion has faded;
// the pool grows to the largest number of ripples seen at once and is never shrunk.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/pool_manage.h"

namespace tg {

class UIParticles;

// The distortion of one ripple; its strength falls from rippleMax to 0.
struct RippleMaterial {
  float bumpAmt = 0;
};

class RippleOnScreen : public engine::Component {
 public:
  struct RippleObject {
    engine::Ref<UIParticles> ps;
    RippleMaterial material;  // the ripple's own copy of rippleMat
    int rippleMax = 0;
    float rippleTime = 0;
    bool isActive = false;
  };

  RippleMaterial rippleMat;
  ObjectTemplate ps;  // the ripple: an object whose first child carries the particles
  float rippleTime = 3;
  int rippleMax = 50;
  float delta = 100;  // screen pixels a held touch travels between two ripples

  std::vector<std::unique_ptr<RippleObject>> pool;
  bool blocked = false;
  engine::Vector3 lastPos;

  void Update() override;

 private:
  void MakeRipple(engine::Vector2 screen);
  void Block();
};

}  // namespace tg
