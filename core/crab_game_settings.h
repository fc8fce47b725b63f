// The duel settings document "crabGameSettings"; what the level flow reads of it.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct CrabGameSettings {
  // The try-a-duel window is offered only at levels above this one.
  int showTryDuelLevel = 10;
  TG_RECORD(showTryDuelLevel)

  static CrabGameSettings GetSettings() {
    return ReadSettingsDocument<CrabGameSettings>(SettName::crabGameSettings);
  }
};

}  // namespace tg
