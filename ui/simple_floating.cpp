/*
 * Awake records the starting pose and a random phase; Update adds up game time and derives each
 * enabled channel from that pose and a sine, so the swing does not drift.
 */
#include "ui/simple_floating.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/scene/rect_transform.h"

namespace tg {

void SimpleFloating::Awake() {
  engine::RectTransform& t = transform();
  origPos = t.localPosition();
  origRot = t.localEulerAngles();
  origRot.z = t.worldRotationZ();
  origScale = t.localScale();
  startAnimOffset = engine::Random::Range(0.f, 540.f);
}

void SimpleFloating::Update() {
  time += static_cast<float>(engine::Time::deltaTime());
  // Speeds are radians per second: 1 gives a full swing about every 6.28 seconds. The axes share
  // one phase, so equal speeds move in step.
  auto wave = [this](engine::Vector3 speed) {
    return engine::Vector3(std::sin(speed.x * time + startAnimOffset),
                           std::sin(speed.y * time + startAnimOffset),
                           std::sin(speed.z * time + startAnimOffset));
  };
  engine::RectTransform& t = transform();
  if (animPos) {
    engine::Vector3 s = wave(posSpeed);
    t.SetLocalPosition({origPos.x + posAmplitude.x * s.x, origPos.y + posAmplitude.y * s.y,
                        origPos.z + posAmplitude.z * s.z});
  }
  if (animRot) {
    engine::Vector3 s = wave(rotSpeed);
    engine::Vector3 e = t.localEulerAngles();
    e.x = origRot.x + rotAmplitude.x * s.x;
    e.y = origRot.y + rotAmplitude.y * s.y;
    t.SetLocalEulerAngles(e);
    // Comes after the Euler write, which only carries the current z along; origRot.z is a world
    // angle and has to be applied as one.
    t.SetWorldRotationZ(origRot.z + rotAmplitude.z * s.z);
  }
  if (animScale) {
    engine::Vector3 s = wave(scaleSpeed);
    // The swing is relative: amplitude 0.1 moves a scale of 2 between 1.8 and 2.2.
    t.SetLocalScale({origScale.x * (1 + scaleAmplitude.x * s.x), origScale.y * (1 + scaleAmplitude.y * s.y),
                     origScale.z * (1 + scaleAmplitude.z * s.z)});
  }
}

}  // namespace tg
