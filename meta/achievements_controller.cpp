/*
 * Decides when a badge is earned, stores it and announces it. CheckAchievement finds the hub's
 * controller, which tests the level just passed against the badge's condition and skips badges the
 * player already holds. A new badge is added to the record, saved and only then sent to listeners.
 * The library of badge texts and the event are kept per context, outside the controller, so both
 * can be reached without one.
 */
#include "meta/achievements_controller.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_game_objects.h"
#include "core/proxy.h"
#include "core/stored_document.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

namespace {

struct AchievementEvents {
  engine::Event<const std::string&> onNewAchievement;
};

AchievementLibrary ContentLibrary() {
  AchievementLibrary library;
  library.achievementSetts = {{"firstLevel", "First level", "Pass the first level", "star"},
                              {"fishSticks", "Fish sticks", "Pass level 11", "fish"}};
  return library;
}

struct LibrarySlot {
  AchievementLibrary library = ContentLibrary();
};

}  // namespace

std::string AchievementSetts::GetTitle() const {
  // For firstLevel the key is "ach_firstLevel_title"; the title member is not read here.
  return Translate("ach_" + name + "_title");
}

std::string AchievementSetts::GetDescription() const {
  return Translate("ach_" + name + "_descr");
}

AchievementLibrary& AchievementLibrary::Get() {
  return engine::PerContext<LibrarySlot>().library;
}

const AchievementSetts* AchievementLibrary::GetAchievementSettsById(const std::string& id) const {
  // The result points into the vector, so it must not be kept across a change to the list.
  for (const AchievementSetts& setts : achievementSetts)
    if (setts.name == id) return &setts;
  return nullptr;
}

std::string AchievementLibrary::GetTitleById(const std::string& id) {
  if (const AchievementSetts* setts = Get().GetAchievementSettsById(id)) return setts->GetTitle();
  engine::Log::Warning("Achievement \"" + id + "\" has no asset; its id stands for its title");
  return id;
}

void AchievementsController::Load() {
  // Empties the record before reading, so badges from an earlier Load are not carried into the new
  // one.
  record_ = PlayerAchievements{};
  LoadStoredRecord(ACHIEVEMENT_STORAGE, record_);
  engine::Log::Info(engine::PlayerPrefs::GetString(ACHIEVEMENT_STORAGE, ""));
}

void AchievementsController::Save() {
  engine::Log::Info(SaveStoredRecord(ACHIEVEMENT_STORAGE, record_));
}

bool AchievementsController::IsPlayerAchievement(const std::string& id) const {
  for (const Achievement& a : record_.achievements)
    if (a.id == id) return true;
  return false;
}

bool AchievementsController::CheckCondition(AchievementName name) const {
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  // The current level is the one after the level just passed: current 12 gives 11 and grants
  // fishSticks. Without tools the result is -1, which meets no condition.
  const int passedLevelId = (tools ? tools->GetCurrentLevelId() : 0) - 1;
  engine::Log::Info(engine::Format("Achievement check condition: passedLevelId:{0}", passedLevelId));
  switch (name) {
    case AchievementName::firstLevel:
      return passedLevelId == 1;
    case AchievementName::fishSticks:
      // The match is exact, so a check made one level later (12) no longer grants the badge.
      return passedLevelId == 11;
    default:
      return false;
  }
}

void AchievementsController::CheckAchievementAndAddToPlayer(AchievementName name) {
  const std::string id = ToString(name);
  if (CheckCondition(name) && !IsPlayerAchievement(id)) AddAchieventToPlayer(id);
}

void AchievementsController::AddAchieventToPlayer(const std::string& id) {
  // A missing asset must not lose the badge: it is granted by its id.
  const AchievementSetts* setts = AchievementLibrary::Get().GetAchievementSettsById(id);
  // Does not look for duplicates; CheckAchievementAndAddToPlayer does that before calling.
  record_.achievements.push_back({setts ? setts->GetId() : id});
  Save();
  engine::Log::Info("Получено новое достижение:" + AchievementLibrary::GetTitleById(id));
  OnNewAchievement().Invoke(id);
}

void AchievementsController::CheckAchievement(AchievementName name) {
  IGameObjects* objects = GameManager::Instance().GameObjects();
  if (AchievementsController* controller = objects ? objects->AchievementsController() : nullptr)
    controller->CheckAchievementAndAddToPlayer(name);
}

engine::Event<const std::string&>& AchievementsController::OnNewAchievement() {
  return engine::PerContext<AchievementEvents>().onNewAchievement;
}

}  // namespace tg
