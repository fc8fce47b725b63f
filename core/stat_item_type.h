// The player's lifetime counters. Value names are also the entries of the "stats" text asset and of
// game-task texts: ToString(StatItemType) and engine::Parse<StatItemType>(name) use the one table below.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_STAT_ITEM_TYPES(X)                                                                          \
  X(NONE, 0)                                                                                           \
  X(OPEN_WORDS, 1) X(OPEN_SECRET_WORDS, 2) X(MISTAKE_WORDS, 3) X(PASS_LEVELS, 4) X(EARN_COINS, 5)      \
      X(SPEND_COINS, 6) X(PASS_GOLD_TABS, 7) X(GOT_FISH, 8) X(EARN_FISH_COINS, 9) X(EARN_EXP, 10)      \
          X(PIRATES_WINS, 11) X(USED_HINT_ROCKETS, 12) X(USED_HINT_TARGETS, 13) X(USED_HINT_BOMBS, 14) \
              X(MADE_IAP_PURCHASES, 15) X(DUEL_DRAW, 16) X(DUEL_LOSE, 17) X(DUEL_WIN, 18)              \
                  X(EARN_LEAGUE_COINS, 19) X(SPEND_LEAGUE_COINS, 20) X(EARN_DUEL_COINS, 21)            \
                      X(SPEND_DUEL_COINS, 22) X(MAX_EARN_EXP, 300) X(MAX_EARN_COINS, 301)              \
                          X(MAX_SECRET_WORDS_PER_LEVEL, 302) X(MAX_COMBO, 303)

TG_ENUM(StatItemType, TG_STAT_ITEM_TYPES)

}  // namespace tg
