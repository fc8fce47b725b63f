// The level map's switch: the settings document "mapSettings". Nothing reads it yet: the map is reached
// from the developer panel only.
#pragma once

#include "core/develop_mode.h"
#include "core/settings_document.h"

namespace tg {

struct MapSettings {
  bool off = true;
  TG_RECORD(off)
  TG_SETTINGS_JSON()

  static MapSettings GetSettings() { return ReadSettingsDocument<MapSettings>(SettName::mapSettings); }
  bool IsMapAvailable() const { return DevelopMode::IsDevelopMode() || !off; }
};

}  // namespace tg
