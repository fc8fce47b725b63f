/*
 * Turns the collected entries into text buffers in one pass over the sorted map, then ranks the
 * board nouns and saves the files. An offensive entry leaves the pass early, so it reaches the
 * exclusion list and no other.
 */
#include "tools/import/lexicon.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "tools/file_saver.h"
#include "tools/number_format.h"

namespace tg::tools {

bool Lexicon::Write() const {
  std::string dict, common, freqWords, freqNouns;
  // A set, so a seed word that is also an offensive entry is written once, in sorted order.
  std::set<std::string> excluded(extraExcluded.begin(), extraExcluded.end());
  std::vector<std::pair<std::string, double>> byFreq;
  int dictCount = 0, commonCount = 0;
  for (const auto& [word, e] : entries) {
    if (e.offensive) {
      excluded.insert(word);
      continue;
    }
    dict += word + ":" + e.definition + "\n";
    ++dictCount;
    if (e.freq > 0) freqWords += word + "&noun&" + Num(e.freq) + "&0&0&0\n";
    if (e.common) {
      common += word + "\n";
      byFreq.emplace_back(word, e.freq);
      ++commonCount;
    }
  }
  // Entries arrive in word order and the sort is stable, so nouns of equal frequency keep that
  // order and their ranks do not shift between runs.
  std::stable_sort(byFreq.begin(), byFreq.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  for (size_t i = 0; i < byFreq.size(); ++i)
    freqNouns += std::to_string(i + 1) + " " + Num(byFreq[i].second) + " " + byFreq[i].first + " noun\n";
  std::string exclude;
  for (const std::string& w : excluded) exclude += w + "\n";
  engine::Log::Info("dictionary: " + std::to_string(dictCount) + " words, board nouns: " +
                    std::to_string(commonCount) + ", excluded: " + std::to_string(excluded.size()));
  // The first failed save ends the chain; files saved before it stay.
  return FileSaver::Save("dict.txt", dict) && FileSaver::Save("excludeDict.txt", exclude) &&
         FileSaver::Save("additionalDict.txt", "") && FileSaver::Save("common.txt", common) &&
         FileSaver::Save("freqWords.txt", freqWords) && FileSaver::Save("freqNouns.txt", freqNouns);
}

}  // namespace tg::tools
