// The stored date text "dd.MM.yyyy H:mm" (e.g. "05.03.2027 7:04"): day and month two digits, year four,
// hour one or two, minutes two. Seconds are not kept. Parsing takes exactly that shape and a real
// calendar date; anything else gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace engine {

std::string ToDateText(const CivilTime& time);
// From seconds since 1970-01-01 of the same calendar (UTC or local, as the caller keeps them).
std::string ToDateText(double seconds);

std::optional<CivilTime> ParseDateText(std::string_view text);
std::optional<double> ParseDateTextSeconds(std::string_view text);

}  // namespace engine
