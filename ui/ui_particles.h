// A cheap visible particle emitter for interface effects: while playing it spawns small sprites under
// its object that drift up and fade out. Stop ends the emission; live particles finish their flight.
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

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  void Update() override;

 private:
  void Emit();

  bool playing_ = false;
  float pending_ = 0;
};

}  // namespace tg
