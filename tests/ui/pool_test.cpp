/*
 * Checks how the object pool hands out, takes back and forgets its objects. GetPoolObj looks for
 * an idle entry with the wanted id and makes a new one when there is none; an object becomes idle
 * through GoToPool, through plain deactivation, or when the wait begun by Init runs out. The pool
 * outlives scene changes, but its idle objects do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

using namespace engine;
using namespace tg;

namespace {

// Factory for the pool's prefab entry. The id set here has to equal the entry's id, because reuse
// is decided by id.
GameObject* MakeLetter() {
  GameObject* go = GameObject::Create("Letter");
  go->AddComponent<PoolObject>()->id = "crossLetter";
  return go;
}

struct PoolTest : ::testing::Test {
  engine::testing::World world;
  Pool* pool = nullptr;
  void SetUp() override {
    // An empty scene, registered so that a test has somewhere to go when it leaves the current
    // one.
    world.engine().scenes().Register("Next", [](Scene&) {});
    pool = &Pool::instance();
    pool->prefabs.push_back({"crossLetter", &MakeLetter});
  }
};

// Returns b before a and still gets a back, since a stands first in the list. The new position
// must be applied on reuse as well, hence the different coordinates.
TEST_F(PoolTest, ReusesTheEarliestIdleObjectOfItsId) {
  PoolObject* a = pool->GetPoolObj("crossLetter", {1, 2, 0});
  PoolObject* b = pool->GetPoolObj("crossLetter", {0, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->active);

  b->GoToPool();
  a->GoToPool();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool->GetPoolObj("crossLetter", {5, 6, 0}), a);  // list order, not return order
  EXPECT_TRUE(a->active);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(a->gameObject()->transform().position().x, 5);

  // Any deactivation makes an object idle, without GoToPool.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(pool->GetPoolObj("crossLetter", {0, 0, 0}), a);
  EXPECT_EQ(pool->GetPoolObj("sound", {0, 0, 0})->id, "sound");  // other ids never mix
  EXPECT_EQ(pool->GetPoolObj("nothing", {0, 0, 0}), nullptr);
}

// Pooled objects belong to the current scene unless a kept parent holds them. The idle one dies on
// the scene change and its entry leaves the list, while the one moved under the kept object stays
// listed.
TEST_F(PoolTest, ReturnedObjectsDieWithTheirSceneAndInUseUnderAKeptParentSurvive) {
  GameObject* kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  PoolObject* returned = pool->GetPoolObj("crossLetter", {0, 0, 0});
  PoolObject* inUse = pool->GetPoolObj("crossLetter", {0, 0, 0});
  inUse->gameObject()->SetParent(kept);
  Ref<PoolObject> returnedRef(returned);
  returned->GoToPool();

  ASSERT_TRUE(world.engine().scenes().LoadScene("Next"));
  world.Step(2);
  EXPECT_FALSE(returnedRef.alive());
  ASSERT_EQ(&Pool::instance(), pool);  // the pool itself is kept
  ASSERT_EQ(pool->poolList.size(), 1u);
  EXPECT_EQ(pool->poolList[0].obj.get(), inUse);

  // The survivor is still in use, so it cannot be handed out; a new object is made and the list
  // grows from 1 to 2.
  PoolObject* fresh = pool->GetPoolObj("crossLetter", {0, 0, 0});
  EXPECT_NE(fresh, inUse);
  EXPECT_EQ(pool->poolList.size(), 2u);
}

// With time stopped, a full second does not use up the 0.5 s wait; once time runs, 0.6 s does.
TEST_F(PoolTest, InitReturnsAfterGameTimeOnly) {
  PoolObject* obj = pool->GetPoolObj("crossLetter", {0, 0, 0});
  obj->Init(0.5f);
  world.SetTimeScale(0);
  world.StepFor(1.0);
  EXPECT_TRUE(obj->active);
  world.SetTimeScale(1);
  world.StepFor(0.6);
  EXPECT_FALSE(obj->active);

  // A wait from an earlier use never returns the object during a later one.
  ASSERT_EQ(pool->GetPoolObj("crossLetter", {0, 0, 0}), obj);
  obj->Init(0.5f);
  obj->GoToPool();
  // Getting the same object back is what makes the check meaningful: the abandoned 0.5 s wait
  // would end inside the next 0.6 s and pull the object away from its new user.
  ASSERT_EQ(pool->GetPoolObj("crossLetter", {0, 0, 0}), obj);
  world.StepFor(0.6);
  EXPECT_TRUE(obj->active);
}

}  // namespace
