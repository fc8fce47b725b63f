// A named persistent countdown: when it started (UTC unix seconds) and how long it lasts. A timer never
// fires by itself; its owner asks whether it has run out and removes it when done.
#pragma once

#include <string>

#include "engine/json/record.h"

namespace tg {

struct Timer {
  std::string ID;
  double startTime = 0;
  double duration = 0;

  Timer() = default;
  Timer(std::string id, double start, double length)
      : ID(std::move(id)), startTime(start), duration(length) {}

  // max(0, duration - elapsed)
  double GetLeftTime() const;
  bool IsTimeUp() const;
  // May exceed the duration.
  double GetPassedTime() const;
  void Update(double start, double length) {
    startTime = start;
    duration = length;
  }
  // Asks the context's timer manager to remove this timer by its id.
  void Remove() const;

  TG_RECORD(ID, startTime, duration)
};

}  // namespace tg
