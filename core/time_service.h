// The current moment as UTC unix seconds, and conversions between unix seconds and dates. The time comes
// from the engine context's wall clock, so tests move days without frames.
#pragma once

#include "engine/core/clock.h"

namespace tg {

namespace TimeService {
// Seconds since 1970-01-01 00:00 UTC, with fraction.
double Now();
// The current UTC moment as a date.
engine::CivilTime NowDateTime();
engine::CivilTime ConvertFromUnixTimestamp(double seconds);
// Whole seconds since 1970-01-01 00:00 of the date's own calendar (floored).
double ConvertToUnixTimestamp(const engine::CivilTime& dateTime);
}  // namespace TimeService

}  // namespace tg
