/*
 * Reads the engine's wall clock and converts between unix seconds and civil dates.
 */
#include "core/time_service.h"

#include <cmath>

#include "engine/core/engine.h"

namespace tg::TimeService {

double Now() {
  return engine::WallClock().UtcNow();
}

engine::CivilTime NowDateTime() {
  return engine::CivilFromSeconds(Now());
}

engine::CivilTime ConvertFromUnixTimestamp(double seconds) {
  return engine::CivilFromSeconds(seconds);
}

double ConvertToUnixTimestamp(const engine::CivilTime& dateTime) {
  // Floor rounds down before 1970 too: -0.5 becomes -1, not 0.
  return std::floor(engine::SecondsFromCivil(dateTime));
}

}  // namespace tg::TimeService
