/*
 * Keeps a short list of goals measured against statistic counters. Init loads the stored list and
 * subscribes to the counters, then draws new tasks only if the list is empty. From then on each
 * counter update goes through OnStatItemUpdated to CheckTasks, which refreshes the matching tasks,
 * announces those just reached and saves the list. Progress is relative to the counter's value
 * when the task was created, so that starting value is stored with the task.
 */
#include "meta/game_tasks_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/stored_document.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"

namespace tg {

namespace {

// Held per context rather than in the controller, so a listener can subscribe without having a
// controller at hand.
struct TaskEvents {
  engine::Event<const GameTask&> onNewTask;
  engine::Event<const GameTask&> onTaskCompleted;
};

}  // namespace

std::string GameTask::GetDescription() const {
  return Translate(engine::Format("task_{0}_{1}", ToString(taskActionType), ToString(statItemType)));
}

// With initAmount 40 and completeAmount 20, a counter of 55 stores progress 15 and returns false;
// 75 stores 20, not 35, and returns true.
bool GameTask::CheckAmount(int value) {
  // In 64 bits: a counter near the int range less a negative start must not wrap.
  const long long difference = static_cast<long long>(value) - initAmount;
  progressAmount = static_cast<int>(std::min<long long>(difference, completeAmount));
  return difference >= completeAmount;
}

void GameTasksController::Init(StatController& stats) {
  stats_ = &stats;
  Load();
  statSub_ = stats.OnStatItemUpdated.Subscribe([this](const StatItem& item) { OnStatItemUpdated(item); });
  // Completed tasks stay in the list, so finishing all of them does not lead to a new draw. With
  // no active statistics nothing is drawn, and a later Init tries again.
  if (!currentTasks.empty() || stats.GetActiveStatsList().empty()) return;
  // The draws and their writes are one step: a stop between them must not leave one task of three.
  engine::PrefsBatch batch;
  for (int i = 0; i < kTasksDrawn; ++i) {
    const auto& list = stats.GetActiveStatsList();
    const StatItemType type =
        list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].type;
    // The upper bound is exclusive, as in the index draw above: the multiplier is 1, 2 or 3, and
    // the goal 10, 20 or 30. The draws are independent, so two tasks may share a statistic.
    const int multiplier = engine::Random::Range(1, 4);
    AddTask(CreateGameTask(GameTaskActionType::doX, type, 10 * multiplier), true);
  }
}

void GameTasksController::Load() {
  GameTaskStorage stored;
  LoadStoredRecord(TASK_STORAGE, stored);
  currentTasks = std::move(stored.gameTasks);
}

void GameTasksController::Save() {
  SaveStoredRecord(TASK_STORAGE, GameTaskStorage{currentTasks});
}

GameTask GameTasksController::CreateGameTask(GameTaskActionType actionType, StatItemType statItemType,
                                             int completeAmount) {
  GameTask task;
  task.taskActionType = actionType;
  task.statItemType = statItemType;
  task.completeAmount = completeAmount;
  StatItem* item = stats_ ? stats_->GetStatItem(statItemType, true) : nullptr;
  // The counter's present value is the baseline, so only later growth counts: at 37 with a goal of
  // 20 the task completes at 57.
  task.initAmount = item ? item->amount : 0;
  return task;
}

void GameTasksController::AddTask(const GameTask& task, bool silent) {
  engine::Log::Warning("Добавлено новое задание: " + task.GetDescription());
  currentTasks.push_back(task);
  Save();
  // Listeners get a reference into currentTasks; a later push_back can invalidate it, so they must
  // copy what they keep.
  if (!silent) OnNewTask().Invoke(currentTasks.back());
}

void GameTasksController::CheckTasks(StatItemType statItemType) {
  StatItem* item = stats_ ? stats_->GetStatItem(statItemType, false) : nullptr;
  if (item) {
    for (GameTask& task : currentTasks) {
      // A completed task is never measured again, so its completion is announced once and its
      // progress stays at the goal.
      if (task.completed || task.statItemType != statItemType) continue;
      if (!task.CheckAmount(item->amount)) continue;
      task.completed = true;
      // The flag is set before listeners run. They must not add tasks from here, because growing
      // the vector would break the loop over it.
      OnTaskCompleted().Invoke(task);
      engine::Log::Warning(engine::Format("Выполнено задание: {0}", ToString(statItemType)));
    }
  }
  // Saves even when no goal was reached, since progress may have moved.
  Save();
}

void GameTasksController::OnStatItemUpdated(const StatItem& item) {
  CheckTasks(item.type);
}

GameTasksController* GameTasksController::Get() {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return objects ? objects->GameTasksController() : nullptr;
}

engine::Event<const GameTask&>& GameTasksController::OnNewTask() {
  return engine::PerContext<TaskEvents>().onNewTask;
}

engine::Event<const GameTask&>& GameTasksController::OnTaskCompleted() {
  return engine::PerContext<TaskEvents>().onTaskCompleted;
}

}  // namespace tg
