// Game-rule helpers of the hub. This holds what start-up needs of them; the level flow between levels
// adds the rest.
#pragma once

#include <functional>
#include <string>

#include "core/game_language.h"
#include "engine/routine/routine.h"

namespace tg {

class GameStateTools {
 public:
  // Wallet "MaxLevelRus" for Russian, "MaxLevelEng" otherwise.
  int GetMaxLevel(GameLanguage language) const;
  int GetTotalMaxLevel() const;
  // True when the current level is above 0 or the option "NewUser" is true.
  bool IsOldUser() const;

  // Whether the no-ads offer is due after this level. Until the purchase rules land the offer is never
  // due: purchases are not available.
  bool ItIsTimeToOffer() const;

  // A HEAD request to url; onResult(true) only when it succeeds within timeOut seconds.
  static engine::Routine CheckInternetConnection(std::string url, int timeOut,
                                                 std::function<void(bool)> onResult);
};

}  // namespace tg
