/*
 * Picks and scrambles the puzzle's word and maps a dragged position to a slot. Words are stored as
 * UTF-8 but shuffled as code points, so a multi-byte letter stays whole. The fallback takes two
 * steps: gather candidates from the level lines, then pick one.
 */
#include "minigames/drag_word_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "crossword/level_record.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace tg::drag_word {

std::vector<std::string> SplitWordList(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& piece : engine::SplitLines(text)) {
    std::string word = engine::Trim(piece);
    if (!word.empty()) out.push_back(std::move(word));
  }
  return out;
}

std::optional<std::string> WordOfGame(const std::vector<std::string>& list, int n) {
  if (n < 1 || n > static_cast<int>(list.size())) return std::nullopt;
  return list[n - 1];
}

bool CannotShuffle(const std::u32string& word) {
  // An empty word gives true as well: all_of runs no test on an empty range, so front() is not
  // reached.
  return std::all_of(word.begin(), word.end(), [&](char32_t c) { return c == word.front(); });
}

std::u32string ShuffleWord(const std::u32string& word, int maxTries) {
  if (CannotShuffle(word)) return word;
  std::u32string result = word;
  for (int tries = 0; tries < maxTries; ++tries) {
    // Every try draws new keys for the original word, not for the last result.
    std::vector<std::pair<int, char32_t>> keyed;
    for (char32_t c : word) keyed.push_back({engine::Random::Range(-100, 100), c});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    result.clear();
    for (const auto& k : keyed) result.push_back(k.second);
    if (result != word) return result;
  }
  // All tries spelled the word again, or maxTries was 0, so the caller can get it back unshuffled.
  return word;
}

std::string ShuffleWordUtf8(const std::string& word, int maxTries) {
  return engine::U32ToUtf8(ShuffleWord(engine::Utf8ToU32(word), maxTries));
}

std::vector<std::string> FallbackCandidates(const std::vector<std::string>& levelLines, int maxLetters) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (size_t i = 20; i < levelLines.size(); ++i) {
    std::optional<PlayerWordsData> level = ParseLevel(levelLines[i]);
    if (!level) continue;
    for (size_t k = 0; k < level->words.size() && k < 3; ++k) {
      std::string word = engine::ToUpperUtf8(engine::Trim(level->words[k].text));
      const int n = static_cast<int>(engine::Utf8Length(word));
      if (n < 3 || n > maxLetters || CannotShuffle(engine::Utf8ToU32(word))) continue;
      if (seen.insert(word).second) out.push_back(std::move(word));
    }
  }
  return out;
}

std::string PickFallbackWord(const std::vector<std::string>& candidates, const std::string& tutorWord) {
  // Range excludes its upper bound: three candidates give indexes 0 to 2.
  if (!candidates.empty()) return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  return engine::ToUpperUtf8(engine::Trim(tutorWord));
}

int NearestHome(const std::vector<float>& homeXs, float x) {
  float best = 10000;
  int index = -1;
  for (size_t i = 0; i < homeXs.size(); ++i) {
    // With homes at -150, 0 and 150, x = 80 is 70 from the last and gives 2; x = 75 ties the last
    // two and gives 1.
    const float d = std::fabs(homeXs[i] - x);
    if (d < best) {
      best = d;
      index = static_cast<int>(i);
    }
  }
  return index;
}

}  // namespace tg::drag_word
