#include "engine/format/invariant.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"

namespace engine {

namespace {

// fmt picks the shortest digits that read back; their layout is the game's own: fmt writes exponents from
// 1e16 on for floats and doubles alike, the stored texts from 1E+15 (1E+07 for floats) unless the digits
// need more, and with a capital E.
template <class F>
std::string ShortestText(F value, int plainDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[32];  // the longest shortest double, "2.2250738585072014e-308", has 23 characters
  std::string_view text(buf, fmt::format_to_n(buf, sizeof buf, "{}", std::fabs(value)).size);
  // The digits without the point and leading or trailing zeros, and the power of ten of the first one.
  char digitBuf[32];
  size_t n = 0;
  int exponent = 0;
  size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  for (char c : mantissa.substr(std::min(mantissa.find_first_not_of("0."), mantissa.size())))
    if (c != '.') digitBuf[n++] = c;
  while (n > 1 && digitBuf[n - 1] == '0') --n;
  const std::string_view digits(digitBuf, n);
  if (e != std::string_view::npos) {
    std::string_view expText = text.substr(e + 1);
    if (expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  } else {
    size_t point = std::min(text.find('.'), text.size()), first = text.find_first_not_of("0.");
    exponent = first < point ? static_cast<int>(point - first) - 1 : -static_cast<int>(first - point);
  }

  const int scale = exponent + 1;  // digits before the decimal point
  std::string out;
  out.reserve(32);
  if (value < 0) out += '-';
  if (scale > std::max(static_cast<int>(n), plainDigits) || scale < -3) {
    out += digits[0];
    if (n > 1) out.append(".").append(digits.substr(1));
    fmt::format_to(std::back_inserter(out), "E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else if (scale <= 0) {
    out.append("0.").append(static_cast<size_t>(-scale), '0').append(digits);
  } else if (const size_t whole = static_cast<size_t>(scale); whole >= n) {
    out.append(digits).append(whole - n, '0');
  } else {
    out.append(digits.substr(0, whole)).append(".").append(digits.substr(whole));
  }
  return out;
}

// Reading is std::from_chars' with the game's leniency around it: fmt only writes.
template <class I>
std::optional<I> ParseInteger(std::string_view raw) {
  std::string text = Trim(raw);
  std::string_view s = text;
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  I value{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// Decimal exponent of the leading significant digit (value ~ 0.d * 10^result), to tell an overflow
// from an underflow when from_chars reports the value out of range.
long LeadingMagnitude(std::string_view s) {
  size_t e = s.find_first_of("eE");
  std::string_view mantissa = s.substr(0, e);
  long integerDigits = 0, index = 0, firstNonZero = -1;
  bool point = false;
  for (char c : mantissa) {
    if (c == '.') {
      point = true;
      continue;
    }
    if (!point) ++integerDigits;
    if (firstNonZero < 0 && c != '0') firstNonZero = index;
    ++index;
  }
  if (firstNonZero < 0) return 0;
  long exponent = 0;
  if (e != s.npos) {
    std::string_view x = s.substr(e + 1);
    if (!x.empty() && x[0] == '+') x.remove_prefix(1);
    auto [p, ec] = std::from_chars(x.data(), x.data() + x.size(), exponent);
    if (ec == std::errc::result_out_of_range) exponent = x[0] == '-' ? -100000 : 100000;
  }
  return std::clamp(exponent, -100000L, 100000L) + integerDigits - firstNonZero;
}

template <class F>
std::optional<F> ParseFloating(std::string_view raw) {
  std::string text = Trim(raw);
  std::string lower = ToLowerUtf8(text);
  bool negative = !lower.empty() && lower[0] == '-';
  std::string_view word = lower;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
  if (word == "nan") return std::numeric_limits<F>::quiet_NaN();
  if (word == "infinity" || word == "inf") {
    F inf = std::numeric_limits<F>::infinity();
    return negative ? -inf : inf;
  }
  size_t dot = text.find('.'), comma = text.find(',');
  if (dot != text.npos && comma != text.npos) return std::nullopt;
  if (comma != text.npos) text[comma] = '.';
  std::string_view s = text;
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // from_chars also reads "inf"/"nan" spellings; only digits, a point and an exponent are numbers here.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return std::nullopt;
  F value{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ptr != s.data() + s.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    bool neg = s[0] == '-';
    std::string_view body = neg ? s.substr(1) : s;
    F big = LeadingMagnitude(body) > 0 ? std::numeric_limits<F>::infinity() : F(0);
    return neg ? -big : big;
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

// The game's spelling of bools; fmt writes "true".
std::string ToString(bool value) {
  return value ? "True" : "False";
}
std::string ToString(int64_t value) {
  return fmt::format_int(value).str();
}
std::string ToString(uint64_t value) {
  return fmt::format_int(value).str();
}
std::string ToString(double value) {
  return ShortestText(value, 15);
}
std::string ToString(float value) {
  return ShortestText(value, 7);
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string word = ToLowerUtf8(Trim(text));
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
  return ParseInteger<int>(text);
}
std::optional<int64_t> ParseLong(std::string_view text) {
  return ParseInteger<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
  return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
  return ParseFloating<double>(text);
}

}  // namespace engine
