/*
 * Flies a body by steering: each physics step sets its velocity along its own up direction and its
 * spin towards the aim point, so the path curves. StartRocket puts the aim at the start object,
 * and after a delay moves it to the cell and allows landing; Land then stops the body and calls
 * onTarget. canvas and startTargetObject must be filled in before StartRocket, which reads them at
 * once.
 */
#include "crossword/rocket.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/ui_particles.h"

namespace tg {

// With unit 100 and a canvas scale of 0.01, one flight unit is 1 world unit.
float Rocket::UnitScale() const {
  const engine::GameObject* space = canvas ? canvas.get() : gameObject()->parent();
  return unit * (space ? space->transform().lossyScale().x : 1.f);
}

void Rocket::StartRocket() {
  engine::GameObject* aim = target.get();
  if (!aim) return;
  if (engine::GameObject* start = startTargetObject.get())
    aim->transform().SetPosition(start->transform().position());
  // The aim point leaves the rocket too, or it would fly along with it.
  engine::GameObject* space = canvas ? canvas.get() : gameObject()->parent();
  gameObject()->SetParent(space, true);
  aim->SetParent(space, true);
  activated = true;
  // The first leg lasts one second divided by speedMult, so half a second at 2; no landing can
  // happen before allowTarget is set.
  engine::Tween::DelayedCall(1.0 / speedMult, [self = engine::MakeRef(this)] {
    Rocket* rocket = self.get();
    if (!rocket) return;
    if (engine::GameObject* a = rocket->target.get()) a->transform().SetPosition(rocket->finalTargetPos);
    rocket->allowTarget = true;
  }).BindTo(this);
}

void Rocket::FixedUpdate() {
  engine::GameObject* aim = target.get();
  engine::Rigidbody2D* body = rb.get();
  if (!activated || !aim || !body) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  const float scale = UnitScale();
  const engine::Vector2 own = transform().position();
  const engine::Vector2 goal = aim->transform().position();
  if (allowTarget) {
    // The height test is signed, so a rocket that has climbed past the cell lands as well.
    if ((goal.y - own.y) / scale < 1 || engine::Vector2::Distance(goal, own) / scale < 1) {
      Land();
      return;
    }
    speed += dt * 10;
    rotSpeed += dt * 500;
  } else {
    rotSpeed += dt * 300;
  }
  const engine::Vector2 toGoal = goal - own;
  const float length = toGoal.magnitude();
  const engine::Vector2 d = length > 0 ? toGoal / length : engine::Vector2::zero();
  const float angle = transform().worldRotationZ() * engine::mathf::kDeg2Rad;
  const engine::Vector2 up{-std::sin(angle), std::cos(angle)};
  // The cross product of aim and heading gives the turn: heading (0, 1) with the goal to the
  // right, (1, 0), gives z = 1 and so a negative, clockwise spin. It shrinks to 0 as the two line
  // up.
  const float z = d.x * up.y - d.y * up.x;
  body->angularVelocity = -z * rotSpeed * speedMult * rotMultFactor;
  body->velocity = up * (speed * speedMult * scale);
}

void Rocket::Land() {
  if (engine::Rigidbody2D* body = rb.get()) body->Sleep();
  SetEnabled(false);
  activated = false;
  if (UIParticles* trail = particles.get()) trail->Stop();
  if (engine::GameObject* icon = rocketIcon.get()) icon->SetActive(false);
  // The icon goes at once but the object stays 3 seconds, longer than the 0.4 second life of the
  // trail's particles. The aim is destroyed on its own because StartRocket took it out of the
  // rocket.
  engine::Destroy(gameObject(), 3);
  if (engine::GameObject* aim = target.get()) engine::Destroy(aim, 3);
  // Called from a copy, which stays valid if the callback replaces onTarget.
  if (std::function<void()> landed = onTarget) landed();
}

namespace {

void BuildRocket(engine::GameObject& root) {
  root.transform().SetSizeDelta({110, 110});
  auto* rocket = root.AddComponent<Rocket>();
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->gravityScale = 0;
  rocket->rb = body;

  engine::GameObject* trail = engine::GameObject::Create("Trail", &root);
  trail->transform().SetSizeDelta({40, 40});
  trail->transform().SetAnchoredPosition({0, -50});
  auto* ps = trail->AddComponent<UIParticles>();
  ps->color = engine::Color(1, 0.8f, 0.45f, 0.9f);
  ps->rate = 40;
  ps->lifetime = 0.4f;
  ps->speed = -60;
  ps->spread = 10;
  ps->size = 18;
  ps->Play();
  rocket->particles = ps;

  engine::GameObject* icon = engine::GameObject::Create("Icon", &root);
  icon->transform().SetAnchors({0, 0}, {1, 1});
  icon->transform().SetSizeDelta({0, 0});
  auto* image = icon->AddComponent<engine::Image>();
  image->sprite = "rocket";
  image->raycastTarget = false;
  rocket->rocketIcon = icon;

  engine::GameObject* aim = engine::GameObject::Create("Aim", &root);
  aim->transform().SetSizeDelta({0, 0});
  rocket->target = aim;
}

}  // namespace

void RegisterRocketTemplate() {
  engine::Resources::RegisterTemplate(kRocketTemplatePath, &BuildRocket);
}

}  // namespace tg
