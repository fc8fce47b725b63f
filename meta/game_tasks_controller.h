// Game tasks: three doX goals (raise one statistic by an amount) drawn at the first start that has
// statistics, then followed through the counters until each is complete. Stored under "GameTasksStorage".
#pragma once

#include <string>
#include <vector>

#include "core/stat_controller.h"
#include "core/stat_item_type.h"
#include "engine/core/event.h"
#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

#define TG_GAME_TASK_ACTION_TYPES(X) X(none, 0) X(doX, 1)
TG_ENUM(GameTaskActionType, TG_GAME_TASK_ACTION_TYPES)

struct GameTask {
  GameTaskActionType taskActionType = GameTaskActionType::none;
  StatItemType statItemType = StatItemType::NONE;
  int completeAmount = 0;
  int initAmount = 0;
  int progressAmount = 0;
  bool completed = false;
  TG_RECORD(taskActionType, statItemType, completeAmount, initAmount, progressAmount, completed)

  // The translation of "task_<action>_<statistic>".
  std::string GetDescription() const;
  // Progress from the counter's value, capped at completeAmount; whether it is reached.
  bool CheckAmount(int value);
};

struct GameTaskStorage {
  std::vector<GameTask> gameTasks;
  TG_RECORD(gameTasks)
};

class GameTasksController {
 public:
  static constexpr const char* TASK_STORAGE = "GameTasksStorage";
  static constexpr int kTasksDrawn = 3;

  // Reads the stored tasks, follows the counters, and draws the tasks when none are stored.
  void Init(StatController& stats);
  void Load();
  void Save();
  GameTask CreateGameTask(GameTaskActionType actionType, StatItemType statItemType, int completeAmount);
  void AddTask(const GameTask& task, bool silent);
  void CheckTasks(StatItemType statItemType);
  void OnStatItemUpdated(const StatItem& item);

  std::vector<GameTask> currentTasks;

  // The hub's controller, or null.
  static GameTasksController* Get();
  static engine::Event<const GameTask&>& OnNewTask();
  static engine::Event<const GameTask&>& OnTaskCompleted();

 private:
  StatController* stats_ = nullptr;
  engine::Subscription statSub_;
};

}  // namespace tg
