#include "engine/format/invariant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"

namespace engine {

namespace {

template <class F>
std::string ShortestText(F value, int plainDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));  // "-d.ddde+XX"
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  std::string_view expText = sci.substr(e + 1);
  if (expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

  const int n = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // digits before the decimal point
  std::string out = negative ? "-" : "";
  if (scale > std::max(n, plainDigits) || scale < -3) {
    out += digits[0];
    if (n > 1) out += "." + digits.substr(1);
    int mag = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (mag < 10) out += '0';
    out += std::to_string(mag);
  } else if (scale <= 0) {
    out += "0." + std::string(static_cast<size_t>(-scale), '0') + digits;
  } else if (scale >= n) {
    out += digits + std::string(static_cast<size_t>(scale - n), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(scale)) + "." + digits.substr(static_cast<size_t>(scale));
  }
  return out;
}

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

std::string ToString(bool value) {
  return value ? "True" : "False";
}
std::string ToString(int64_t value) {
  return std::to_string(value);
}
std::string ToString(uint64_t value) {
  return std::to_string(value);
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
