/*
 * Checks tasks that ask for a counter to grow by some amount from the value it had when the task
 * was made. Build writes counters and tasks to the preferences first and only then builds the hub,
 * whose controller reads them as it starts. After that a call to SetStatItem is enough: the task
 * on that counter gets its new progress, the list is stored again, and completion raises an event.
 * The journal collects the events of new and completed tasks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/testing/world.h"
#include "meta/game_tasks_controller.h"
#include "tests/meta/meta_hub.h"

namespace tg {
namespace {

using engine::PlayerPrefs::GetString;

// Both subscriptions exist before a hub is built, so an empty journal after Build means that no
// event was raised, not that it was missed.
struct GameTasksTest : ::testing::Test {
  engine::testing::World world;
  std::vector<std::string> journal;
  engine::Subscription added = GameTasksController::OnNewTask().Subscribe(
      [this](const GameTask& t) { journal.push_back(std::string("new ") + ToString(t.statItemType)); });
  engine::Subscription done = GameTasksController::OnTaskCompleted().Subscribe(
      [this](const GameTask& t) { journal.push_back(std::string("done ") + ToString(t.statItemType)); });

  // Builds the hub over these stored counters and tasks.
  testing::MetaObjects* Build(const std::string& stats, const std::string& tasks = "") {
    engine::PlayerPrefs::SetString(StatController::kStorageKey, stats);
    // Without tasks the key stays absent, the state of a first start, rather than holding an empty
    // text.
    if (!tasks.empty()) engine::PlayerPrefs::SetString(GameTasksController::TASK_STORAGE, tasks);
    // A fixed seed makes the drawn tasks the same in each run.
    engine::Random::InitState(7);
    return testing::BuildMetaHub(world);
  }
  // One open task on PASS_LEVELS, 20 more wanted, made when the counter was 7, which it still is.
  testing::MetaObjects* BuildWithOpenTask() {
    return Build(R"({"statItems":[{"type":4,"amount":7}]})",
                 R"({"gameTasks":[{"taskActionType":1,"statItemType":4,"completeAmount":20,"initAmount":7,)"
                 R"("progressAmount":0,"completed":false}]})");
  }
  // Valid only after Build, which creates the hub.
  StatController& Stats() { return *GameManager::Instance().StatController(); }
};

TEST_F(GameTasksTest, TheFirstStartWithCountersDrawsThreeSilentTasksOnThem) {
  // Type 4 is PASS_LEVELS and type 1 is OPEN_WORDS, hence the starting amounts 7 and 30 expected
  // below.
  testing::MetaObjects* objects = Build(R"({"statItems":[{"type":4,"amount":7},{"type":1,"amount":30}]})");
  ASSERT_NE(objects, nullptr);
  const std::vector<GameTask>& tasks = objects->tasks.currentTasks;
  // Three tasks from two counters: at least two of them share a counter, so duplicates are
  // allowed.
  ASSERT_EQ(tasks.size(), 3u);
  for (const GameTask& t : tasks) {
    SCOPED_TRACE(ToString(t.statItemType));
    EXPECT_EQ(t.taskActionType, GameTaskActionType::doX);
    ASSERT_TRUE(t.statItemType == StatItemType::PASS_LEVELS || t.statItemType == StatItemType::OPEN_WORDS);
    EXPECT_EQ(t.initAmount, t.statItemType == StatItemType::PASS_LEVELS ? 7 : 30);
    EXPECT_TRUE(t.completeAmount == 10 || t.completeAmount == 20 || t.completeAmount == 30);
    EXPECT_EQ(t.progressAmount, 0);
    EXPECT_FALSE(t.completed);
  }
  EXPECT_TRUE(journal.empty()) << "the drawn tasks are added silently";
  engine::Json stored = engine::Json::parse(GetString(GameTasksController::TASK_STORAGE));
  ASSERT_EQ(stored["gameTasks"].size(), 3u);
  // Enums are stored as their numbers, so renumbering them would change the meaning of tasks
  // already saved.
  EXPECT_EQ(stored["gameTasks"][0]["taskActionType"], 1);
  EXPECT_EQ(stored["gameTasks"][0]["statItemType"], static_cast<int>(tasks[0].statItemType));
  EXPECT_TRUE(world.Logged("Добавлено новое задание: "));
}

TEST_F(GameTasksTest, NoCountersNoTasksAndStoredTasksAreNeverRedrawn) {
  testing::MetaObjects* objects = Build("");
  ASSERT_NE(objects, nullptr);
  EXPECT_TRUE(objects->tasks.currentTasks.empty());
  // Nothing is stored either, which leaves the draw open for a later start.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameTasksController::TASK_STORAGE));

  // A later start that has counters draws them; one after that keeps what is stored.
  Stats().SetStatItem(2, StatItemType::PASS_LEVELS, true);
  // Fresh controllers over the same preferences play the part of later starts of the game.
  GameTasksController later;
  later.Init(Stats());
  ASSERT_EQ(later.currentTasks.size(), 3u);
  const std::string stored = GetString(GameTasksController::TASK_STORAGE);
  GameTasksController again;
  again.Init(Stats());
  EXPECT_EQ(again.currentTasks.size(), 3u);
  // Comparing the whole text also catches a redraw that happens to give three tasks again.
  EXPECT_EQ(GetString(GameTasksController::TASK_STORAGE), stored);
}

TEST_F(GameTasksTest, ATaskFollowsItsCounterAndCompletesOnceWhenTheGrowthIsReached) {
  testing::MetaObjects* objects = BuildWithOpenTask();
  ASSERT_NE(objects, nullptr);
  struct Case {
    int counter;
    int progress;
    bool completed;
  };
  // Progress is the counter minus the initial 7: 10 gives 3 and 26 gives 19. At 27 the wanted 20
  // is reached, and 40, which would be 33, stays at 20.
  const Case cases[] = {{10, 3, false}, {26, 19, false}, {27, 20, true}, {40, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    Stats().SetStatItem(c.counter, StatItemType::PASS_LEVELS, false);
    const GameTask& task = objects->tasks.currentTasks.at(0);
    EXPECT_EQ(task.progressAmount, c.progress);
    EXPECT_EQ(task.completed, c.completed);
    GameTaskStorage stored;
    // Read back after each change, since progress has to be stored at once and not only on
    // completion.
    ASSERT_TRUE(engine::FromJsonOverwrite(GetString(GameTasksController::TASK_STORAGE), stored));
    EXPECT_EQ(stored.gameTasks.at(0).progressAmount, c.progress);
  }
  // The counter changed four times, twice at or above the goal, yet completion is announced once.
  EXPECT_EQ(journal, std::vector<std::string>{"done PASS_LEVELS"});
  EXPECT_TRUE(world.Logged("Выполнено задание: PASS_LEVELS"));
  Stats().SetStatItem(5, StatItemType::OPEN_WORDS, true);  // another counter leaves the task alone
  // The completed task stays in the list.
  EXPECT_EQ(objects->tasks.currentTasks.size(), 1u);
}

TEST_F(GameTasksTest, ACounterThatFallsBackLowersTheProgressAndTheTaskStaysOpen) {
  testing::MetaObjects* objects = BuildWithOpenTask();
  ASSERT_NE(objects, nullptr);
  Stats().SetStatItem(3, StatItemType::PASS_LEVELS, false);
  // 3 - 7 = -4: progress is not held at zero, so the counter has to climb back over its starting
  // value first.
  EXPECT_EQ(objects->tasks.currentTasks.at(0).progressAmount, -4);
  EXPECT_FALSE(objects->tasks.currentTasks.at(0).completed);
  EXPECT_EQ(objects->tasks.currentTasks.at(0).GetDescription(), "Pass levels");
}

}  // namespace
}  // namespace tg
