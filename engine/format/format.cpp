// {fmt} writes every number here; this file reads the game's placeholders and turns each specifier into
// fmt's. What fmt has no form for stays here, with the reason where it is.
#include "engine/format/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/text/letter_case.h"

namespace engine {

namespace {

constexpr int kMaxDecimals = 20;

// `magnitude` with `decimals` fraction digits, rounded on its exact binary value ("2.675" is 2.67499.. and
// stays "2.67"). fmt rounds a true tie to even; these texts round it away from zero (0.125 gives "0.13").
std::string FixedDigits(double magnitude, int decimals) {
  // A true tie is an odd multiple of 2^-(decimals + 1).
  if (std::fmod(std::ldexp(magnitude, decimals + 1), 2.0) != 1.0)
    return fmt::format("{:.{}f}", magnitude, decimals);
  // To even already went up when the digit before the tie's 5 is odd; raising an even one never carries.
  std::string exact = fmt::format("{:.{}f}", magnitude, decimals + 1);
  exact.pop_back();
  if (decimals == 0) exact.pop_back();  // the point
  if ((exact.back() - '0') % 2 == 1) return fmt::format("{:.{}f}", magnitude, decimals);
  ++exact.back();
  return exact;
}

// fmt groups digits only through a std::locale; the game's "," between thousands is this.
std::string Group(std::string_view integerDigits) {
  std::string out;
  size_t n = integerDigits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integerDigits[i]);
  }
  return out;
}

std::optional<int> SpecifierDigits(std::string_view rest, int fallback) {
  if (rest.empty()) return fallback;
  int n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    if (n > 99) return std::nullopt;
  }
  return n;
}

// F and N (and the custom patterns) on a number given as a double.
std::optional<std::string> FixedText(double value, int decimals, bool grouped, int minDecimals,
                                     int minIntegerDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  decimals = std::min(decimals, kMaxDecimals);
  std::string digits = FixedDigits(std::fabs(value), decimals);
  size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  bool zero = integer.find_first_not_of('0') == std::string::npos &&
              fraction.find_first_not_of('0') == std::string::npos;
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (static_cast<int>(integer.size()) < minIntegerDigits)
    integer.insert(0, static_cast<size_t>(minIntegerDigits) - integer.size(), '0');
  std::string out = value < 0 && !zero ? "-" : "";
  out += grouped ? Group(integer) : integer;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

// Custom patterns made of '0', '#', ',' and '.': fmt has no such form; they are fixed digits, trimmed,
// padded and grouped here.
std::optional<std::string> CustomText(double value, std::string_view pattern) {
  if (pattern.find_first_not_of("0#,.") != std::string_view::npos) return std::nullopt;
  if (pattern.find_first_of("0#") == std::string_view::npos) return std::nullopt;
  size_t point = pattern.find('.');
  std::string_view integer = pattern.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : pattern.substr(point + 1);
  if (fraction.find_first_of(".,") != std::string_view::npos) return std::nullopt;
  int minInteger = static_cast<int>(std::count(integer.begin(), integer.end(), '0'));
  size_t lastZero = fraction.rfind('0');
  int minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero) + 1;
  bool grouped = integer.find(',') != std::string_view::npos;
  return FixedText(value, static_cast<int>(fraction.size()), grouped, minFraction, minInteger);
}

std::string IntegerText(bool negative, uint64_t magnitude, std::string_view specifier, bool& ok) {
  ok = true;
  const char* sign = negative ? "-" : "";
  if (specifier.empty()) return fmt::format("{}{}", sign, magnitude);
  char kind = static_cast<char>(ToUpper(static_cast<char32_t>(specifier[0])));
  if (kind == 'D') {
    if (auto width = SpecifierDigits(specifier.substr(1), 0))
      return fmt::format("{}{:0{}}", sign, magnitude, *width);  // the width counts digits, not the sign
  }
  ok = false;
  return {};
}

std::optional<std::string> NumberText(double value, std::string_view specifier) {
  char kind = static_cast<char>(ToUpper(static_cast<char32_t>(specifier[0])));
  if (kind == 'F' || kind == 'N') {
    if (auto decimals = SpecifierDigits(specifier.substr(1), 2))
      return FixedText(value, *decimals, kind == 'N', *decimals, 1);
    return std::nullopt;
  }
  return CustomText(value, specifier);
}

// fmt pads to display columns (a wide character counts two); the game's alignment counts characters.
void Align(std::string& text, int width) {
  size_t n = Utf8Length(text), w = static_cast<size_t>(std::abs(width));
  if (n >= w) return;
  if (width > 0)
    text.insert(0, w - n, ' ');
  else
    text.append(w - n, ' ');
}

// Parses "index[,alignment][:specifier]}" at format[pos] (just after the '{'); on success sets pos
// past the closing brace. Not fmt's syntax, and a mistake is written as it stands where fmt would throw.
struct Placeholder {
  size_t index = 0;
  int alignment = 0;
  std::string_view specifier;
};
std::optional<Placeholder> ParsePlaceholder(std::string_view format, size_t& pos) {
  Placeholder p;
  size_t i = pos;
  auto digits = [&](size_t& value) {
    size_t start = i;
    value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && i - start < 6)
      value = value * 10 + static_cast<size_t>(format[i++] - '0');
    return i > start;
  };
  if (!digits(p.index)) return std::nullopt;
  if (i < format.size() && format[i] == ',') {
    ++i;
    bool negative = i < format.size() && format[i] == '-';
    if (negative) ++i;
    size_t width;
    if (!digits(width)) return std::nullopt;
    p.alignment = negative ? -static_cast<int>(width) : static_cast<int>(width);
  }
  if (i < format.size() && format[i] == ':') {
    size_t end = format.find('}', i);
    if (end == std::string_view::npos) return std::nullopt;
    p.specifier = format.substr(i + 1, end - i - 1);
    i = end;
  }
  if (i >= format.size() || format[i] != '}') return std::nullopt;
  pos = i + 1;
  return p;
}

}  // namespace

std::string FormatArg::Text() const {
  switch (kind_) {
    case Kind::text:
      return std::string(text());
    case Kind::signedInt:
      return ToString(i_);
    case Kind::unsignedInt:
      return ToString(u_);
    case Kind::floatNumber:
      return ToString(f_);
    case Kind::doubleNumber:
      return ToString(d_);
    case Kind::boolean:
      return ToString(i_ != 0);
  }
  return {};
}

std::string FormatArg::Text(std::string_view specifier) const {
  if (specifier.empty()) return Text();
  bool ok = false;
  std::optional<std::string> out;
  switch (kind_) {
    case Kind::signedInt: {
      uint64_t magnitude = i_ < 0 ? 0 - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_);
      std::string s = IntegerText(i_ < 0, magnitude, specifier, ok);
      if (ok) return s;
      out = NumberText(static_cast<double>(i_), specifier);
      break;
    }
    case Kind::unsignedInt: {
      std::string s = IntegerText(false, u_, specifier, ok);
      if (ok) return s;
      out = NumberText(static_cast<double>(u_), specifier);
      break;
    }
    case Kind::floatNumber:
      out = NumberText(f_, specifier);
      break;
    case Kind::doubleNumber:
      out = NumberText(d_, specifier);
      break;
    case Kind::text:
    case Kind::boolean:
      break;
  }
  return out ? *out : Text();
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  for (size_t pos = 0; pos < format.size();) {
    char c = format[pos];
    if ((c == '{' || c == '}') && pos + 1 < format.size() && format[pos + 1] == c) {
      out.push_back(c);
      pos += 2;
      continue;
    }
    if (c == '{') {
      size_t after = pos + 1;
      auto p = ParsePlaceholder(format, after);
      if (p && p->index < args.size()) {
        std::string text = args[p->index].Text(p->specifier);
        Align(text, p->alignment);
        out += text;
        pos = after;
        continue;
      }
    }
    out.push_back(c);
    ++pos;
  }
  return out;
}

}  // namespace engine
