/*
 * Supplies the two lookups behind level- and date-dependent settings: the player's first-run date
 * and the interval for a level.
 */
#include "core/date_settings.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/options.h"

namespace tg {

double FirstRunDate() {
  GameManager* hub = GameManager::Find();
  IOptions* options = hub ? hub->Options() : nullptr;
  // Without a hub or options the date is 0, so in ChooseDatedVariant no variant with a startDate
  // of 0 or later passes the strict comparison.
  return options ? options->GetValue<double>(OptionName::FirstRunDate) : 0.0;
}

RandomIntervalByLevel RandomIntervalsByLevel::GetIntervalForLevel(int level) const {
  std::vector<RandomIntervalByLevel> sorted = intervals;
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const RandomIntervalByLevel& a, const RandomIntervalByLevel& b) { return a.levelNum < b.levelNum; });
  RandomIntervalByLevel result;
  bool found = false;
  for (const RandomIntervalByLevel& i : sorted) {
    // Ascending order lets the scan stop at the first start above `level`: with starts 0, 10 and
    // 20, level 15 keeps the interval of 10.
    if (i.levelNum > level) break;
    result = i;
    found = true;
  }
  return found ? result : RandomIntervalByLevel{};
}

}  // namespace tg
