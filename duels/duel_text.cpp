/*
 * Replaces single ASCII bytes, which leaves multibyte UTF-8 characters in the text whole.
 */
#include "duels/duel_text.h"

namespace tg {

std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<')
      out += "‹";
    else
      out += c;
  }
  return out;
}

}  // namespace tg
