/*
 * Tests the queue that carries jobs to the main thread. Jobs go in through the queue itself or
 * through a sender and wait there until world.Step() drains them on the thread that calls it. The
 * tests cover order per producer, jobs added or throwing during a drain, and a sender that
 * outlives its world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/main_thread_jobs.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

struct JobsTest : ::testing::Test {
  engine::testing::World world;
  // Initialised after world, because members are built in declaration order, so Current() is asked
  // while the world exists.
  MainThreadJobs& jobs = MainThreadJobs::Current();
};

TEST_F(JobsTest, JobsFromManyThreadsRunOnTheMainThreadInTheirOrder) {
  constexpr int kThreads = 4, kJobs = 500;
  const std::thread::id mainThread = std::this_thread::get_id();
  // One list per producer, filled only by jobs, so the drain on one thread needs no lock.
  std::vector<std::vector<int>> seen(kThreads);
  bool offMain = false;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    // A sender may be used from any thread; so may the queue itself while the context lives.
    producers.emplace_back([&, t, sender = jobs.sender()] {
      for (int i = 0; i < kJobs; ++i) {
        auto job = [&, t, i] {
          offMain |= std::this_thread::get_id() != mainThread;
          seen[t].push_back(i);
        };
        // Job 0 goes through the queue, job 1 through the sender, and so on, so the expected
        // 0..499 proves both routes share one order.
        if (i % 2) {
          sender.AddJob(job);
        } else {
          jobs.AddJob(job);
        }
      }
    });
  }
  // Joining first means the jobs of all producers are queued before the single Step() below.
  for (auto& p : producers) p.join();
  EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame
  world.Step();
  EXPECT_FALSE(offMain);
  std::vector<int> expected(kJobs);
  for (int i = 0; i < kJobs; ++i) expected[i] = i;
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t], expected) << "producer " << t;
}

TEST_F(JobsTest, JobsQueuedDuringTheDrainRunInTheSameFrameAndAThrowIsLogged) {
  std::vector<std::string> ran;
  jobs.AddJob([&] {
    ran.push_back("first");
    jobs.AddJob([&] { ran.push_back("queued by first"); });
  });
  jobs.AddJob([] { throw std::runtime_error("boom"); });
  jobs.AddJob([&] { ran.push_back("after the throw"); });
  world.Step();
  // The nested job joins the end of the queue, behind the two already waiting, yet still runs
  // within this Step().
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw", "queued by first"}));
  EXPECT_TRUE(world.Logged("Main-thread job failed: boom"));
  world.Step();
  EXPECT_EQ(ran.size(), 3u);  // each job runs once
}

TEST(JobsLifetime, SenderOutlivesItsContextAndPendingJobsAreDropped) {
  auto world = std::make_unique<engine::testing::World>();
  JobSender sender = MainThreadJobs::Current().sender();
  auto token = std::make_shared<int>(0);
  bool ran = false;
  // The lambda copies token, so a pending job holds a second reference that must go when the job
  // is destroyed.
  EXPECT_TRUE(sender.AddJob([&ran, token] { ran = true; }));
  world.reset();
  EXPECT_FALSE(ran);
  EXPECT_EQ(token.use_count(), 1);  // the dropped job released what it held
  std::thread late([&] { EXPECT_FALSE(sender.AddJob([&ran] { ran = true; })); });
  late.join();
  EXPECT_FALSE(ran);
}

}  // namespace
