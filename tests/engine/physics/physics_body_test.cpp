/*
 * Tests how bodies move in fixed steps and how a point is tested against a transform's rectangle.
 * The fixture sets the frame to 0.02 s, so a call to Step(n) advances n * 0.02 seconds. Expected
 * positions follow from velocity times that time. The overlap test needs no body: it uses only
 * transforms, with size, parent scale and rotation.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

// Sets its body's velocity in FixedUpdate, as a steering component does.
struct Steer final : Component {
  Vector2 velocity;
  // The owner must also have a Rigidbody2D, since the result is used without a check.
  void FixedUpdate() override { GetComponent<Rigidbody2D>()->velocity = velocity; }
};

struct PhysicsTest : ::testing::Test {
  PhysicsTest() { world.SetDeltaTime(0.02); }  // one fixed step a frame
  // Declared before go and body, so the world exists when they are created and is destroyed after
  // those pointers are last used.
  engine::testing::World world;
  GameObject* go = GameObject::Create("Body");
  Rigidbody2D* body = go->AddComponent<Rigidbody2D>();
};

TEST_F(PhysicsTest, AVelocitySetInFixedUpdateMovesTheBodyInTheSameStep) {
  body->gravityScale = 0;
  auto* steer = go->AddComponent<Steer>();
  steer->velocity = {100, -50};
  world.Step();
  // One step moves 100 * 0.02 = 2 in x and -50 * 0.02 = -1 in y. A velocity applied one step late
  // would leave the body at 0.
  EXPECT_NEAR(go->transform().position().x, 2, 1e-4);
  EXPECT_NEAR(go->transform().position().y, -1, 1e-4);
  // With the first step this makes 50, and 50 * 2 = 100.
  world.Step(49);
  EXPECT_NEAR(go->transform().position().x, 100, 1e-3);
}

TEST_F(PhysicsTest, GravityAndSpinAccumulateAndASleepingOrDisabledBodyStays) {
  body->angularVelocity = 90;
  body->gravityScale = 0.5f;
  world.Step(50);  // one second
  EXPECT_NEAR(body->velocity.y, Physics().gravity.y * 0.5f, 1e-2);
  EXPECT_NEAR(go->transform().worldRotationZ(), 90, 1e-3);

  body->Sleep();
  const Vector3 at = go->transform().position();
  world.Step(10);
  EXPECT_EQ(go->transform().position(), at);
  // Sleep() also clears the velocity that gravity had built up.
  EXPECT_EQ(body->velocity, Vector2::zero());

  body->WakeUp();
  body->SetEnabled(false);
  body->velocity = {10, 10};
  world.Step(10);
  EXPECT_EQ(go->transform().position(), at);
}

TEST(PhysicsOverlapPoint, TheBoxRectangleWithRotationAndParentScale) {
  engine::testing::World world;
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* box = GameObject::Create("Box", parent);
  box->transform().SetSizeDelta({100, 20});  // 200 x 40 in the world, centred on the origin
  struct Case {
    float rotation;
    Vector2 point;
    bool inside;
  };
  // The corner (100, 20) counts as inside. At 90 degrees the long side lies along y. At 45 degrees
  // (50, 50) lies on the long axis, about 70.7 from the centre and within 100, while (50, -50) is
  // as far along the short axis, beyond 20.
  const Case cases[] = {
      {0, {99, 19}, true}, {0, {100, 20}, true}, {0, {101, 0}, false}, {0, {0, 21}, false},
      {90, {0, 99}, true}, {90, {99, 0}, false}, {45, {50, 50}, true}, {45, {50, -50}, false},
  };
  for (const Case& c : cases) {
    box->transform().SetLocalRotationZ(c.rotation);
    EXPECT_EQ(OverlapPoint(box->transform(), c.point), c.inside)
        << c.rotation << " " << c.point.x << "," << c.point.y;
  }
}

}  // namespace
