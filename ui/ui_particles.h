// A cheap visible particle emitter for interface effects: while playing it spawns small sprites that drift
// up, shrink to `endScale` and fade out. Stop ends the emission; live particles finish their flight.
//
// Particles live under the emitter, so they move with it; with `trail` they are left under the emitter's
// parent where they were made, spread along the way the emitter went since the last frame, so a moving
// emitter draws an unbroken line (the finger trail of a swipe).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tg {

class UIParticles : public engine::Component {
 public:
  std::string sprite = "circle";
  engine::Color color = engine::Color::white();
  float rate = 20;        // particles per second
  float lifetime = 0.6f;  // seconds
  float speed = 120;      // units per second, upwards
  float spread = 40;      // half width of the spawn line
  float size = 16;
  float endScale = 1;  // of the particle's size at the end of its life
  bool trail = false;

  // A trail starts where the emitter is when the first particle comes, not where it was last played.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  void Update() override;

 private:
  void Emit(engine::Vector3 at);

  bool playing_ = false;
  bool restart_ = true;
  float pending_ = 0;
  engine::Vector3 last_;
};

}  // namespace tg
