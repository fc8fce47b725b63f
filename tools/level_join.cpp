/*
 * Concatenates the records of all the files, separates neighbours that share a base word, then
 * numbers and prints them. Ids are set last, so they match the final order and not the order of
 * the input.
 */
#include "tools/level_join.h"

#include "engine/core/log.h"

namespace tg::tools {

namespace {
// Hands out a reference, so the fallback for a level without words is a static that outlives the
// call.
const std::string& Base(const PlayerWordsData& d) {
  static const std::string none;
  return d.words.empty() ? none : d.words.front().text;
}
}  // namespace

std::optional<std::string> JoinLevels(const std::vector<TextAsset>& files) {
  std::vector<PlayerWordsData> levels;
  for (const TextAsset& f : files) {
    int failures = 0;
    std::vector<PlayerWordsData> part = ParseLevels(f, "\r\n", &failures);
    // One bad record gives up the whole join, so no shortened level list comes out.
    if (failures > 0) return std::nullopt;
    levels.insert(levels.end(), part.begin(), part.end());
  }
  for (size_t i = 1; i < levels.size(); ++i) {
    if (Base(levels[i]) != Base(levels[i - 1])) continue;
    size_t j = i + 1;
    while (j < levels.size() && Base(levels[j]) == Base(levels[i - 1])) ++j;
    if (j == levels.size()) {
      // Nothing later can take its place: move it back to the nearest earlier gap between two others.
      const std::string base = Base(levels[i]);
      // The gap nearest the end wins. With bases B C A A and i = 3, p falls from 2 to 1, between B
      // and C, which gives B A C A.
      size_t p = i - 1;
      while (p >= 1 && (Base(levels[p - 1]) == base || Base(levels[p]) == base)) --p;
      if (p < 1) {
        engine::Log::Warning("level " + std::to_string(i) + " repeats the base word " + base +
                             " and no other place can take it");
        continue;
      }
      PlayerWordsData moved = std::move(levels[i]);
      levels.erase(levels.begin() + static_cast<long>(i));
      levels.insert(levels.begin() + static_cast<long>(p), std::move(moved));
      continue;
    }
    // Bases A A B with i = 1 find j = 2 and become A B A.
    PlayerWordsData moved = std::move(levels[j]);
    levels.erase(levels.begin() + static_cast<long>(j));
    levels.insert(levels.begin() + static_cast<long>(i), std::move(moved));
  }
  std::string out;
  for (size_t i = 0; i < levels.size(); ++i) {
    levels[i].id = std::to_string(i);
    out += ToJson(levels[i]) + "\n";
  }
  return out;
}

}  // namespace tg::tools
