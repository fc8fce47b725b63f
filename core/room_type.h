// Where the player is: the scene's room at the bottom of the history, the rooms of open windows above.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_ROOM_TYPES(X) X(none) X(init) X(gameScene) X(aquarium) X(battleScene) X(map)
TG_ENUM(RoomType, TG_ROOM_TYPES)

}  // namespace tg
