/*
 * Looks a typed word up in the settings list, normalising both sides, so a listed " Coral "
 * accepts "coral".
 */
#include "crossword/additional_words.h"

#include <algorithm>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"

namespace tg {

bool AdditionalWords::CheckWord(const std::string& word) const {
  const std::string w = engine::Trim(engine::ToLowerUtf8(word));
  return std::any_of(words.begin(), words.end(), [&](const std::string& listed) {
    return engine::Trim(engine::ToLowerUtf8(listed)) == w;
  });
}

}  // namespace tg
