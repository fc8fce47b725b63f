/*
 * Sorts the words of a level by length for the tools.
 */
#include "tools/level_record.h"

#include <algorithm>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {
void SortWordsLongestFirst(std::vector<Word>& words) {
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    // Utf8Length is compared and not text.size(), because a Cyrillic letter takes two bytes in
    // UTF-8.
    return engine::Utf8Length(a.text) > engine::Utf8Length(b.text);
  });
}

}  // namespace tg::tools
