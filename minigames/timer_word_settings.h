// The timer word's settings document "timerWordSettings": off until the remote settings (or
// the developer panel) turn it on.
#pragma once

#include "core/settings_document.h"

namespace tg {

struct TimerWordSettings {
  bool off = true;
  int minLevel = 15;
  int mainTime = 30;  // seconds, when the level record names no time of its own
  TG_RECORD(off, minLevel, mainTime)
  TG_SETTINGS_JSON()

  static TimerWordSettings GetSettings() {
    return ReadSettingsDocument<TimerWordSettings>(SettName::timerWordSettings);
  }
  // The countdown of a level record: its own `timerAmount`, or `mainTime` when it names none (a record
  // naming a word without a time would otherwise give a 0 s countdown, lost at the first tick). Never
  // below one second.
  int CountdownSeconds(int timerAmount) const {
    const int seconds = timerAmount > 0 ? timerAmount : mainTime;
    return seconds > 0 ? seconds : 1;
  }
};

}  // namespace tg
