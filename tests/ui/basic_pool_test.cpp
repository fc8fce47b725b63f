/*
 * Tests object reuse at two levels: PoolManage, which hands out and takes back objects made by a
 * factory, and BasicPool, a component that holds one such pool per element. Spawn activates an
 * idle object or makes a new one, and Unspawn puts it back. Elements with a time limit return
 * themselves as the World's clock advances.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui/basic_pool.h"
#include "ui/pool_manage.h"

using namespace engine;
using namespace tg;

namespace {

struct PoolManageTest : ::testing::Test {
  engine::testing::World world;
  std::vector<GameObject*> made;
  // The factory records every object, so tests can tell a reused object from a new one and see the
  // creation order.
  PoolManage pool{[this] {
    made.push_back(GameObject::Create("Item"));
    return made.back();
  }};
};

TEST_F(PoolManageTest, PrePopulateLeavesIdleObjectsLastCreatedFirstOut) {
  pool.prePopulate(3);
  EXPECT_EQ(pool.numAll(), 3);
  EXPECT_EQ(pool.numAvailable(), 3);
  EXPECT_EQ(pool.numActive(), 0);
  ASSERT_EQ(made.size(), 3u);
  for (GameObject* obj : made) EXPECT_FALSE(obj->activeSelf());

  GameObject* first = pool.Spawn({4, 0, 0});
  EXPECT_EQ(first, made[2]);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FLOAT_EQ(first->transform().position().x, 4);
  EXPECT_EQ(pool.numActive(), 1);
}

TEST_F(PoolManageTest, UnspawnOnlyOnceAndClearForgets) {
  GameObject* a = pool.Spawn({0, 0, 0});
  EXPECT_TRUE(pool.Unspawn(a));
  // A second return must be refused, or the object would be idle twice and could go to two
  // callers.
  EXPECT_FALSE(pool.Unspawn(a));
  EXPECT_EQ(pool.numAvailable(), 1);

  GameObject* b = pool.Spawn({0, 0, 0});
  EXPECT_EQ(b, a);
  GameObject* c = pool.Spawn({0, 0, 0});
  EXPECT_NE(c, a);
  int visited = 0;
  pool.ForEach([&](GameObject*) { ++visited; }, true);
  EXPECT_EQ(visited, 2);

  pool.Clear();
  // Clear deactivates the objects in use but does not destroy them, so they can still be queried.
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(pool.numAll(), 0);
  EXPECT_NE(pool.Spawn({0, 0, 0}), a);  // forgotten objects are not handed out again
}

TEST_F(PoolManageTest, DestroyedIdleObjectIsNotHandedOut) {
  GameObject* a = pool.Spawn({0, 0, 0});
  pool.Unspawn(a);
  DestroyImmediate(a);
  GameObject* b = pool.Spawn({0, 0, 0});
  ASSERT_NE(b, nullptr);
  // Two factory calls show that the destroyed object was skipped and replaced.
  EXPECT_EQ(made.size(), 2u);
}

TEST(BasicPoolTest, ElementsReturnThemselvesAfterTheirTime) {
  engine::testing::World world;
  auto* pool = GameObject::Create("Pool")->AddComponent<BasicPool>();
  PoolElement element{"Audio/Source",
                      [] {
                        GameObject* go = GameObject::Create("Source");
                        go->AddComponent<Element>()->unspawnByTime = 0.5f;
                        return go;
                      },
                      2};
  bool completed = false;
  pool->Setup(PoolElements{"sounds", {element}}, [&] { completed = true; });
  // Setup calls its callback before returning; no step of the clock is needed.
  EXPECT_TRUE(completed);
  EXPECT_EQ(pool->poolName, "sounds");
  ASSERT_EQ(pool->elementsPool.size(), 1u);
  EXPECT_EQ(pool->elementsPool[0].numAvailable(), 2);
  // There is one element, so index 1 is out of range and gives null.
  EXPECT_EQ(pool->GetPoolObj(1, {0, 0, 0}), nullptr);

  GameObject* obj = pool->GetPoolObj(0, {0, 0, 0});
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->parent(), pool->gameObject());
  // The element needs this link to return itself to its pool.
  EXPECT_EQ(obj->GetComponent<Element>()->basicPool, pool);

  // Returned early and taken again: the first activation's wait must not cut the second short.
  world.StepFor(0.3);
  obj->GetComponent<Element>()->Unspawn();
  EXPECT_EQ(pool->GetPoolObj(0, {0, 0, 0}), obj);
  // The second activation began at 0.3 s. At 0.6 s the first wait (due at 0.5) has passed and the
  // object must still be active; at 0.9 s the second (due at 0.8) has returned it.
  world.StepFor(0.3);
  EXPECT_TRUE(obj->activeSelf());
  world.StepFor(0.3);
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(pool->elementsPool[0].numAvailable(), 2);
}

}  // namespace
