// Durations written with custom time-span formats, e.g. FormatTimeSpan(3725, "hh\\:mm\\:ss") is
// "01:02:05" and FormatTimeSpan(90061, "d\\D\\:hh\\h\\:mm\\m") is "1D:01h:01m".
//
// Fields are the span's components, not totals: d (days, "dd".. pads to the run's length), h/hh
// (hours 0..23), m/mm (minutes), s/ss (seconds). A backslash writes the next character as it is, text in
// '...' or "..." is literal, '%' is ignored, and any other character is copied. Fractions of a second
// are cut off (towards zero), and a negative span shows its magnitude, as such formats carry no sign.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string FormatTimeSpan(double seconds, std::string_view format);

}  // namespace engine
