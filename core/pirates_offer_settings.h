// What the level flow reads of the pirate settings document "piratesSettings" (the whole document is
// minigames/pirates_settings.h), and the flag of the first offer that both read.
#pragma once

#include "core/settings_document.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

struct PiratesOfferSettings {
  int minLevel = 34;
  bool off = true;
  TG_RECORD(minLevel, off)

  // "PiratesFirst": 0 until the first battle has been offered, then 1.
  static constexpr const char* kFirstBattleKey = "PiratesFirst";

  static PiratesOfferSettings GetSettings() {
    return ReadSettingsDocument<PiratesOfferSettings>(SettName::piratesSettings);
  }
  static bool IsTheFirstBattle() { return engine::PlayerPrefs::GetInt(kFirstBattleKey) == 0; }
};

}  // namespace tg
