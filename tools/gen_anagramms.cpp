/*
 * Draws random letter sequences from a source word and keeps those the loaded dictionary contains.
 * Load must run first, because the check uses the index it builds. Results depend on chance: more
 * iterations find more words, but no number of them guarantees a full list.
 */
#include "tools/gen_anagramms.h"

#include <algorithm>

#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/dict_list.h"
#include "tools/text_util.h"

namespace tg::tools {

std::vector<std::string> GenAnagramms::LoadTXT(std::string_view dictAsset) const {
  std::vector<std::string> words;
  for (std::string& line : engine::SplitLines(dictAsset)) {
    if (dictIncludesOnlyWords) {
      words.push_back(std::move(line));
      continue;
    }
    size_t colon = line.find(':');
    words.push_back(colon == std::string::npos ? line : line.substr(0, colon));
  }
  return words;
}

void GenAnagramms::Load(std::string_view dictAsset) {
  dict = LoadTXT(dictAsset);
  index_ = std::unordered_set<std::string>(dict.begin(), dict.end());
}

// Removes each drawn letter from `left`, so a letter appears at most as often as in the source.
// With four letters and `min` 3, Range(3, 5) picks length 3 or 4.
std::u32string GenAnagramms::GetRandomWord(const std::u32string& sourceWord, int min) const {
  int maxLen = std::min(static_cast<int>(sourceWord.size()), 6);
  if (maxLen < min || min < 1) return {};
  int n = engine::Random::Range(min, maxLen + 1);
  std::u32string left = sourceWord;
  std::u32string out;
  for (int i = 0; i < n; ++i) {
    int k = engine::Random::Range(0, static_cast<int>(left.size()));
    out.push_back(left[k]);
    left.erase(left.begin() + k);
  }
  return out;
}

// The index match is exact, case included, while the exclusion list ignores case.
bool GenAnagramms::CheckWord(const std::string& word) const {
  if (excludeDict && excludeDict->IsWordInDict(word)) return false;
  return index_.count(word) > 0;
}

std::vector<std::string> GenAnagramms::GenerateAnagrams(const std::string& sourceWord, int minLetters,
                                                        int iterations) const {
  std::u32string source = engine::Utf8ToU32(sourceWord);
  std::vector<std::string> found;
  std::unordered_set<std::string> seen;
  // Iterations count draws, not results; empty, repeated and unknown draws use them up too.
  for (int i = 0; i < iterations; ++i) {
    std::string w = engine::U32ToUtf8(GetRandomWord(source, minLetters));
    if (w.empty() || seen.count(w)) continue;
    if (!CheckWord(w)) continue;
    seen.insert(w);
    found.push_back(engine::Trim(w));
  }
  // Shortest first by characters rather than bytes; words of equal length stay in the order they
  // were found.
  std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return engine::Utf8Length(a) < engine::Utf8Length(b);
  });
  return found;
}

}  // namespace tg::tools
