// The rocket of the rocket and target hints: it climbs towards its start aim, then turns towards the board
// cell, accelerating and turning ever harder, and lands once it is level with the cell or near it.
// Distances and speeds are in flight units of `unit` canvas units of the canvas it flies in.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace tg {

class UIParticles;

class Rocket final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;             // the aim point the rocket steers to
  engine::Ref<engine::GameObject> startTargetObject;  // where the aim point starts
  engine::Vector3 finalTargetPos;                     // world position of the cell
  engine::Ref<engine::Rigidbody2D> rb;
  float speed = 1;
  float rotSpeed = 1;
  float speedMult = 1;
  float rotMultFactor = 1.25f;
  bool activated = false;
  bool allowTarget = false;
  engine::Ref<engine::GameObject> canvas;  // the parent the rocket flies in
  engine::Ref<engine::GameObject> rocketIcon;
  engine::Ref<UIParticles> particles;
  std::function<void()> onTarget;
  float unit = 100;

  void StartRocket();
  void FixedUpdate() override;

 private:
  // World units in one flight unit.
  float UnitScale() const;
  void Land();
};

inline constexpr const char* kRocketTemplatePath = "Crossword/rocket";

// Registers the rocket template: the rocket sprite with its trail and its aim point, on a body without
// gravity. Calling it again changes nothing.
void RegisterRocketTemplate();

}  // namespace tg
