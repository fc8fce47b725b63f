/*
 * Maps case with fixed offsets for contiguous alphabets and a table for blocks where the two cases
 * alternate. The single code point overloads hold the rules; the u32string overloads apply them to
 * a copy, and the UTF-8 forms decode, map and encode through MapUtf8. The code points in the
 * switches lie in gaps between the table's ranges, so a new range must not swallow them.
 */
#include "engine/text/letter_case.h"

#include "engine/text/utf8.h"

namespace engine {

namespace {

// Blocks where an upper-case letter at first + 2k is followed by its lower-case partner.
struct PairedRange {
  char32_t first, last;
};
// Parity counts from first, so a block may start on an odd value: 0x0139 is upper case and 0x013A
// its partner.
constexpr PairedRange kPairs[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F},
};

template <class Fn>
std::string MapUtf8(std::string_view text, Fn map) {
  std::string out;
  out.reserve(text.size());
  // DecodeUtf8 advances pos, which is why the loop has no increment. The result can outgrow the
  // reserve, since one malformed byte becomes a three-byte U+FFFD.
  for (size_t pos = 0; pos < text.size();) AppendUtf8(out, map(DecodeUtf8(text, pos)));
  return out;
}

}  // namespace

char32_t ToUpper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
  if (c < 0x100) {
    // 0xF7 is the division sign in the midst of the letters, and 0xDF (ß) stays below the range.
    // The partner of 0xFF lies outside Latin-1, hence the separate line.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c == 0xFF ? char32_t{0x0178} : c;
  }
  if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
  // This row sits 0x50 above its capitals, not 0x20: ё 0x0451 becomes Ё 0x0401.
  if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
  switch (c) {
    case 0x0131:
      return 'I';
    case 0x017F:
      return 'S';
    case 0x04CF:
      return 0x04C0;
  }
  // An odd offset marks the lower-case half: 0x0101 is 1 past 0x0100 and maps to 0x0100, while
  // 0x0100 itself is left alone.
  for (const auto& r : kPairs)
    if (c > r.first && c <= r.last && (c - r.first) % 2 == 1) return c - 1;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  if (c < 0x100) return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 0x20 : c;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
  switch (c) {
    // Not reversible: İ becomes i, whose upper case is a plain I.
    case 0x0130:
      return 'i';
    case 0x0178:
      return 0xFF;
    case 0x04C0:
      return 0x04CF;
  }
  for (const auto& r : kPairs)
    if (c >= r.first && c < r.last && (c - r.first) % 2 == 0) return c + 1;
  return c;
}

std::u32string ToUpper(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = ToUpper(c);
  return out;
}

std::u32string ToLower(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = ToLower(c);
  return out;
}

std::string ToUpperUtf8(std::string_view text) {
  return MapUtf8(text, [](char32_t c) { return ToUpper(c); });
}

std::string ToLowerUtf8(std::string_view text) {
  return MapUtf8(text, [](char32_t c) { return ToLower(c); });
}

bool IsWhiteSpace(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  if (c >= 0x2000 && c <= 0x200B) return true;
  switch (c) {
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
  }
  return false;
}

}  // namespace engine
