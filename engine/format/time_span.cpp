/*
 * Walks the format string once, replacing runs of field letters with day, hour, minute and second
 * values and passing literal text through. All four values are split from one whole-second total
 * before the walk. Every branch advances the index, which is what ends the loop.
 */
#include "engine/format/time_span.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

void AppendPadded(std::string& out, int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

std::string FormatTimeSpan(double seconds, std::string_view format) {
  // NaN and infinities count as zero seconds.
  double magnitude = std::isfinite(seconds) ? std::trunc(std::fabs(seconds)) : 0.0;
  // Far beyond any timer; keeps the conversion defined.
  int64_t total = magnitude < 9e15 ? static_cast<int64_t>(magnitude) : static_cast<int64_t>(9e15);
  // 90061 seconds give 1 day, 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second.
  const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, secs = total % 60;
  std::string out;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        AppendPadded(out, days, run);
        i += run;
        break;
      case 'h':
      case 'm':
      case 's': {
        int64_t value = c == 'h' ? hours : c == 'm' ? minutes : secs;
        // Longer runs are consumed two letters at a time: "hhh" at 5 hours writes "055".
        size_t width = run >= 2 ? 2 : 1;
        AppendPadded(out, value, width);
        i += width;
        break;
      }
      case '\\':
        if (i + 1 < format.size()) out.push_back(format[i + 1]);
        i += 2;
        break;
      case '\'':
      case '"': {
        size_t end = format.find(c, i + 1);
        // An unclosed quote makes the rest of the format literal.
        if (end == std::string_view::npos) end = format.size();
        out.append(format.substr(i + 1, end - i - 1));
        i = end + 1;
        break;
      }
      case '%':
        ++i;
        break;
      default:
        out.push_back(c);
        ++i;
    }
  }
  return out;
}

}  // namespace engine
