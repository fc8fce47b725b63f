/*
 * Prints a double in a short form that does not depend on its being whole.
 */
#include "tools/number_format.h"

#include <cmath>
#include <cstdio>

namespace tg::tools {
std::string Num(double value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(value)) return "NaN";
  char buf[64];
  // Below 1e15 a whole double is exact, so 1000000 prints in full; 1e15 itself prints as 1e+15.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", value);
  }
  return buf;
}
}  // namespace tg::tools
