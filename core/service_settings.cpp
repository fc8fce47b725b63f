#include "core/service_settings.h"

#include <algorithm>

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/game_objects.h"
#include "crossword/anagram_loader.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/guid.h"

namespace tg {

bool ServiceSettings::IsLevelSkipped(int index) const {
  return std::find(skippedLevels.begin(), skippedLevels.end(), index) != skippedLevels.end();
}

int ServiceSettings::GetNextAllowedLevel(int levelId) const {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  if (AnagramLoader* loader = objects ? objects->AnagramLoader() : nullptr)
    return GetNextAllowedLevel(levelId, *loader);
  // Before the game objects exist there is no file to wrap in: the line is the level number less one.
  return PastSkippedRun(levelId, levelId - 1);
}

int ServiceSettings::GetNextAllowedLevel(int levelId, AnagramLoader& loader) const {
  return PastSkippedRun(levelId, loader.NormalizeLevelIndex(levelId));
}

int ServiceSettings::PastSkippedRun(int levelId, int index) const {
  int skipped = 0;
  while (IsLevelSkipped(index + skipped)) ++skipped;
  return levelId + skipped;
}

bool ServiceSettings::CanShowDictionary() const {
  if (DevelopMode::IsDevelopMode()) return true;
  const std::string version = engine::Application::version();
  if (std::find(ignoreShowDictFlagVersions.begin(), ignoreShowDictFlagVersions.end(), version) !=
      ignoreShowDictFlagVersions.end())
    return true;
  return showDictionary;
}

std::string ServiceSettings::GetUserGUID() {
  std::string id = engine::PlayerPrefs::GetString("UserGUID", "");
  if (id.empty()) {
    id = engine::NewGuid();
    engine::PlayerPrefs::SetString("UserGUID", id);
  }
  if (id.find('-') == std::string::npos) return id;
  std::string last;
  size_t start = 0;
  while (start <= id.size()) {
    size_t end = id.find('-', start);
    if (end == std::string::npos) end = id.size();
    if (end > start) last = id.substr(start, end - start);
    start = end + 1;
  }
  engine::PlayerPrefs::SetString("UserGUID", last);
  return last;
}

}  // namespace tg
