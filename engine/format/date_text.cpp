/*
 * Converts between calendar times and the stored date text. Parsing moves one shared position
 * through small readers, then checks the ranges, and the seconds variants go through the CivilTime
 * ones.
 */
#include "engine/format/date_text.h"

#include <cstdio>

namespace engine {

namespace {

bool IsLeap(int year) {
  // Century years need division by 400: 2000 is a leap year, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Reads between minDigits and maxDigits decimal digits at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& value) {
  size_t start = pos;
  value = 0;
  // Stopping at maxDigits leaves an extra digit unread, so a day of "123" fails at the '.'
  // expected next.
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
    value = value * 10 + (text[pos++] - '0');
  return pos - start >= minDigits;
}

bool ReadChar(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string ToDateText(const CivilTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %d:%02d", t.day, t.month, t.year, t.hour, t.minute);
  return buf;
}

std::string ToDateText(double seconds) {
  return ToDateText(CivilFromSeconds(seconds));
}

std::optional<CivilTime> ParseDateText(std::string_view text) {
  CivilTime t;
  size_t pos = 0;
  // The chain stops at the first mismatch, and the final test on pos rejects trailing characters.
  bool shape = ReadNumber(text, pos, 2, 2, t.day) && ReadChar(text, pos, '.') &&
               ReadNumber(text, pos, 2, 2, t.month) && ReadChar(text, pos, '.') &&
               ReadNumber(text, pos, 4, 4, t.year) && ReadChar(text, pos, ' ') &&
               ReadNumber(text, pos, 1, 2, t.hour) && ReadChar(text, pos, ':') &&
               ReadNumber(text, pos, 2, 2, t.minute) && pos == text.size();
  // The month range is tested before DaysInMonth, which uses the month as an array index.
  if (!shape || t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59)
    return std::nullopt;
  // The text holds no weekday, so it is derived by a round trip through seconds.
  t.weekday = CivilFromSeconds(SecondsFromCivil(t)).weekday;
  return t;
}

std::optional<double> ParseDateTextSeconds(std::string_view text) {
  if (auto t = ParseDateText(text)) return SecondsFromCivil(*t);
  return std::nullopt;
}

}  // namespace engine
