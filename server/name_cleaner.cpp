/*
 * Turns raw bytes into a display name in three passes: decode to code points, filter them, encode
 * what is left. Working on code points lets the length limit count them rather than bytes and
 * never cut one in half. One bad sequence rejects the whole text, while unwanted characters merely
 * vanish.
 */
#include "server/name_cleaner.h"

#include <cstdint>
#include <vector>

namespace tg::server {
namespace {

// Decodes one UTF-8 sequence at `i`; false on an invalid, overlong or surrogate sequence.
bool Decode(std::string_view s, size_t& i, uint32_t& cp) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte or an
  // impossible lead. For E2 82 AC, E2 >> 4 is 14, so two follow, and cp goes 2, 0x82, 0x20AC.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text is refused here, before the loop could read past it.
  if (extra < 0 || i + extra >= s.size()) return false;
  cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 2) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // The smallest code point that needs each length. C0 80 decodes to 0, which is under 0x80, so it
  // is refused as overlong.
  static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

bool Hidden(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) || cp == 0xFEFF;
}

void Encode(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::optional<std::string> CleanName(std::string_view raw, size_t maxLetters) {
  std::vector<uint32_t> letters;
  for (size_t i = 0; i < raw.size();) {
    uint32_t cp = 0;
    if (!Decode(raw, i, cp)) return std::nullopt;
    letters.push_back(cp);
  }
  // Tags go whole ("<color=red>"), stray angle brackets and hidden characters one by one; any blank
  // run becomes one space.
  std::vector<uint32_t> kept;
  for (size_t i = 0; i < letters.size(); ++i) {
    uint32_t cp = letters[i];
    if (cp == '<') {
      // Stopping at the next '<' keeps an unclosed bracket from swallowing a later tag: "a<b<c>d"
      // loses the first '<', then "<c>", and leaves "abd".
      size_t close = i + 1;
      while (close < letters.size() && letters[close] != '>' && letters[close] != '<') ++close;
      if (close < letters.size() && letters[close] == '>') i = close;
      continue;
    }
    // Hidden covers tab, newline and return too; they are exempted here so that they count as
    // blanks.
    bool blankControl = cp == '\t' || cp == '\n' || cp == '\r';
    if (cp == '>' || (Hidden(cp) && !blankControl)) continue;
    bool blank = cp == ' ' || blankControl || cp == 0xA0 || cp == 0x3000;
    if (blank) {
      if (!kept.empty() && kept.back() != ' ') kept.push_back(' ');
      continue;
    }
    kept.push_back(cp);
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  // The cut may expose a blank, hence the second trim: "ab cd" at 3 letters becomes "ab " and then
  // "ab".
  if (kept.size() > maxLetters) kept.resize(maxLetters);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  std::string out;
  for (uint32_t cp : kept) Encode(cp, out);
  return out;
}

}  // namespace tg::server
