// Achievements: named badges granted once, when a level-complete check finds their condition true,
// stored under "AchievementStorage" in granting order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

#define TG_ACHIEVEMENT_NAMES(X) \
  X(none, 0) X(firstFish, 1) X(firstLevel, 2) X(firstGoldTabs, 3) X(secretWordsFound_5, 4) X(fishSticks, 5)

TG_ENUM(AchievementName, TG_ACHIEVEMENT_NAMES)

struct Achievement {
  std::string id;
  TG_RECORD(id)
};

struct PlayerAchievements {
  std::vector<Achievement> achievements;
  TG_RECORD(achievements)
};

// One achievement's asset: its name is the achievement id; the texts shown come from translation keys.
struct AchievementSetts {
  std::string name;
  std::string title;
  std::string description;
  std::string icon;  // a sprite id

  const std::string& GetId() const { return name; }
  std::string GetTitle() const;
  std::string GetDescription() const;
  const std::string& GetIcon() const { return icon; }
};

// The achievement assets of the running context (the content's list until something replaces it).
class AchievementLibrary {
 public:
  std::vector<AchievementSetts> achievementSetts;

  static AchievementLibrary& Get();
  // The first asset named `id`, or null.
  const AchievementSetts* GetAchievementSettsById(const std::string& id) const;
  // The translated title, or the id itself with a warning when the asset is missing.
  static std::string GetTitleById(const std::string& id);
};

class AchievementsController {
 public:
  static constexpr const char* ACHIEVEMENT_STORAGE = "AchievementStorage";

  void Load();
  void Save();
  bool IsPlayerAchievement(const std::string& id) const;
  bool CheckCondition(AchievementName name) const;
  void CheckAchievementAndAddToPlayer(AchievementName name);
  void AddAchieventToPlayer(const std::string& id);
  const std::vector<Achievement>& achievements() const { return record_.achievements; }

  // CheckAchievementAndAddToPlayer on the hub's controller; nothing without one.
  static void CheckAchievement(AchievementName name);
  static int GetAchievementsCount() { return 50; }
  static engine::Event<const std::string&>& OnNewAchievement();

 private:
  PlayerAchievements record_;
};

}  // namespace tg
