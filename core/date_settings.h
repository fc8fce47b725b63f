// Dated settings variants and level-dependent intervals, shared by several settings documents.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace tg {

// The base of a dated variant: it applies to players whose first run came after startDate.
struct DateSettings {
  std::string id;
  double startDate = 0;  // UTC unix seconds
  bool use = false;
  TG_RECORD(id, startDate, use)
};

// The variant that applies to a player who first ran at `firstRunDate`: among the variants ordered by
// startDate, latest first, the first with `use` set and startDate strictly before firstRunDate; else
// the document's first variant. Null when there are none.
template <class T>
const T* ChooseDatedVariant(const std::vector<T>& variants, double firstRunDate);

// The option "FirstRunDate" of the hub's options.
double FirstRunDate();

template <class T>
const T* ChooseDatedVariant(const std::vector<T>& variants, double firstRunDate) {
  if (variants.empty()) return nullptr;
  const T* best = nullptr;
  for (const T& v : variants) {
    const DateSettings& d = v;
    if (!d.use || !(d.startDate < firstRunDate)) continue;
    // Latest start first; among equal dates the earlier in the document wins.
    if (!best || d.startDate > static_cast<const DateSettings&>(*best).startDate) best = &v;
  }
  return best ? best : &variants.front();
}

struct RandomIntervalByLevel {
  int levelNum = 0;
  int min = 3;
  int max = 5;
  TG_RECORD(levelNum, min, max)
};

struct RandomIntervalsByLevel {
  std::vector<RandomIntervalByLevel> intervals;

  // The last interval (by levelNum, stable) that starts at or below `level`; {0, 3, 5} when none does.
  RandomIntervalByLevel GetIntervalForLevel(int level) const;
  std::vector<RandomIntervalByLevel> GetIntervalList() const { return intervals; }
  TG_RECORD(intervals)
};

}  // namespace tg
