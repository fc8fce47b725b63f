// Reading a settings document: a fresh instance with the class's defaults, overlaid by the current text
// of its SettName (parsed anew on every read, so a late remote update applies at the next read).
#pragma once

#include <string>

#include "core/sett_name.h"
#include "core/settings_controller.h"
#include "engine/core/log.h"
#include "engine/json/record.h"

namespace tg {

template <class T>
T ReadSettingsDocument(SettName name) {
  T settings;
  engine::JsonResult result = engine::FromJsonOverwrite(SettingsController::Current().GetByName(name), settings);
  if (!result) engine::Log::Error(std::string("Документ ") + SettNameName(name) + ": " + result.error);
  for (const std::string& member : result.skipped)
    engine::Log::Error(std::string("Документ ") + SettNameName(name) + ": " + member +
                       " does not read, its default is used");
  return settings;
}

// ToJSON() and Print() of a settings class.
#define TG_SETTINGS_JSON()        \
  std::string ToJSON() const {    \
    return engine::ToJson(*this); \
  }                               \
  void Print() const {            \
    engine::Log::Info(ToJSON());  \
  }

}  // namespace tg
