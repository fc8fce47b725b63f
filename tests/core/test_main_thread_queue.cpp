/*
 * Checks that jobs queued from another thread wait for the next world step, run there on the
 * stepping thread in queue order, and are refused once the world is gone. The queue is a
 * component, so a test needs a world and an object that carries it before a job can run.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/main_thread_queue.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

TEST(MainThreadQueueTest, JobsFromOtherThreadsRunOnTheMainThreadInOrder) {
  engine::testing::World world;
  engine::GameObject::Create("Queue")->AddComponent<MainThreadQueue>();
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;
  bool onMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      MainThreadQueue::AddJob([&, i] {
        onMain = onMain && std::this_thread::get_id() == main;
        ran.push_back(i);
        if (i == 2) MainThreadQueue::AddJob([&] { ran.push_back(99); });  // queued while the queue runs
      });
  });
  // Joining first means the three jobs are already queued and ran can be read without a race.
  worker.join();
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
  EXPECT_TRUE(onMain);
}

TEST(MainThreadQueueTest, JobsAfterTheContextEndsAreDropped) {
  engine::JobSender sender;
  {
    engine::testing::World world;
    engine::GameObject::Create("Queue")->AddComponent<MainThreadQueue>();
    sender = MainThreadQueue::sender();
  }
  bool ran = false;
  EXPECT_FALSE(sender.AddJob([&] { ran = true; }));
  MainThreadQueue::AddJob([&] { ran = true; });
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace tg
