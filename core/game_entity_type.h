// The kinds of reward line. Core's records (remote reward packs) name them; ui/game_entity.h shows them.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_GAME_ENTITY_TYPE_VALUES(X) \
  X(none) X(coins) X(tournamentCoin) X(pirateBombs) X(rocket) X(targetRocket) X(duelCoin) X(fish)
TG_ENUM(GameEntityType, TG_GAME_ENTITY_TYPE_VALUES)

}  // namespace tg
