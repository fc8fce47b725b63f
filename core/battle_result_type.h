// A duel round's outcome for the player; the league simulation and the duels share it.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_BATTLE_RESULT_TYPES(X) X(playerWin) X(rivalWin) X(draw)
TG_ENUM(BattleResultType, TG_BATTLE_RESULT_TYPES)

}  // namespace tg
