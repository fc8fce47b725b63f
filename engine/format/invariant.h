// Invariant texts of values, the way the game stores and logs them: bools as "True"/"False", numbers
// with "." and the shortest text that reads back to the same value. Reading is lenient where devices
// differ: white space around the text, and "," as well as "." for the decimal separator.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string ToString(bool value);
std::string ToString(int64_t value);
std::string ToString(uint64_t value);
// Integers as decimal numbers; characters are no numbers here.
template <class T>
concept IntegerNumber =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;
template <IntegerNumber T>
std::string ToString(T value) {
  if constexpr (std::is_signed_v<T>)
    return ToString(static_cast<int64_t>(value));
  else
    return ToString(static_cast<uint64_t>(value));
}
// The shortest digits that read back to the same value. Plain notation for up to 15 integer digits
// (7 for floats, more when the shortest digits have more) and down to 1e-4; beyond that exponent
// notation: "1E+15", "1.5E-05". Non-finite values are "NaN", "Infinity", "-Infinity"; negative zero
// is "-0".
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(const char*) = delete;  // would otherwise silently become a bool

// "true"/"false" in any letter case, white space around allowed.
std::optional<bool> ParseBool(std::string_view text);
// Decimal integers: white space around and a leading sign allowed; anything else, or a value out of
// range, gives nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
// Decimal numbers with "." or "," as the separator (one of them at most), an optional exponent, and the
// words NaN / Infinity. Values too large for the type read as infinity, too small as zero.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
