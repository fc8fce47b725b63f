// The icon and colour of every reward kind: a shared asset at "GameEntitiesLibrary", built once per
// context from the table in game_entities_library.cpp.
#pragma once

#include <vector>

#include "ui/game_entity.h"

namespace tg {

class GameEntitiesLibrary {
 public:
  static GameEntitiesLibrary& Instance();

  std::vector<GameEntitySettings> entitySettings;

  // The first entry of the type, or null.
  const GameEntitySettings* GetEntitySettingsByType(GameEntityType type) const;
};

}  // namespace tg
