// Invariant numbers for tool logs, outputs and inputs: integral values are written without a fraction,
// others with up to seven significant digits.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace tg::tools {
std::string Num(double value);

// The whole text as an invariant number; none when any of it is not part of the number.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
}  // namespace tg::tools
