// A prize entry of the minigame settings.
#pragma once

#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

#define TG_PRIZE_TYPES(X) X(none) X(coins) X(randomRocket) X(targetRocket) X(pirateBomb)
TG_ENUM(PrizeType, TG_PRIZE_TYPES)

struct Prize {
  PrizeType prizeType = PrizeType::none;
  int startLevel = 0;
  int min = 5;
  int max = 5;
  TG_RECORD(prizeType, startLevel, min, max)
};

}  // namespace tg
