/*
 * Sorts seed entries into whole words, prefixes and inner parts, then tests a word against them in
 * that order. Entries and tested words are lower-cased and folded from ё to е alike, so either
 * spelling meets the other. A malformed line is reported and skipped while the rest still loads.
 */
#include "tools/import/exclusion_seed.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {

bool ExclusionSeed::Load(const TextAsset& seed) {
  bool ok = true;
  for (const NumberedLine& line : NumberedPieces(seed.text, "\r\n")) {
    std::string e = engine::Trim(line.text);
    if (e.empty() || e[0] == '#') continue;
    e = engine::Replace(engine::ToLowerUtf8(e), "ё", "е");
    bool lead = e.front() == '*', tail = e.back() == '*';
    // For a lone "*" the length 1 - 1 - 1 wraps around, but substr clamps it, so core is empty and
    // the entry is refused.
    std::string core = e.substr(lead ? 1 : 0, e.size() - (lead ? 1 : 0) - (tail ? 1 : 0));
    if (core.empty() || core.find_first_of("* \t") != std::string::npos || (lead && !tail)) {
      engine::Log::Error(seed.At(line.number) + "not an entry (word, stem* or *part*): " + e);
      ok = false;
      continue;
    }
    (lead ? parts_ : tail ? prefixes_ : words_).push_back(core);
  }
  return ok;
}

bool ExclusionSeed::Matches(const std::string& word) const {
  std::string w = engine::Replace(engine::ToLowerUtf8(word), "ё", "е");
  if (std::find(words_.begin(), words_.end(), w) != words_.end()) return true;
  for (const std::string& p : prefixes_)
    if (w.compare(0, p.size(), p) == 0) return true;
  for (const std::string& p : parts_)
    if (engine::Contains(w, p)) return true;
  return false;
}

}  // namespace tg::tools
