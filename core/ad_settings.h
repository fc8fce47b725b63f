// The advertisement settings document, as far as the crossword level reads it.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct AdSettings {
  // Completing this level logs markedlevelCompleted.
  int markedLevelId = 5;
  // A level start may show an interstitial when the run asks for one.
  bool checkInterstitialOnStart = false;
  TG_RECORD(markedLevelId, checkInterstitialOnStart)
  TG_SETTINGS_JSON()

  static AdSettings GetSettings() { return ReadSettingsDocument<AdSettings>(SettName::adSettings); }
};

}  // namespace tg
