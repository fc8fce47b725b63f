/*
 * Reads a level from JSON and accepts it only if its words form a consistent board within fixed
 * limits. The check lays each word letter by letter into a map of cells and tracks the outer
 * edges, then measures the whole board at the end. It stops at the first fault and describes it in
 * text.
 */
#include "crossword/level_record.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

#include "engine/format/format.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg {

// An empty result means the level is accepted.
std::string LevelRecordError(const PlayerWordsData& level) {
  if (level.words.empty()) return "no words";
  if (static_cast<int>(level.words.size()) > kMaxLevelWords)
    return engine::Format("{0} words, more than {1}", level.words.size(), kMaxLevelWords);
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  std::map<std::pair<int, int>, char32_t> cells;
  for (const Word& word : level.words) {
    const WordPosition& p = word.wordPosition;
    if (p.direction != Direction::horizontal && p.direction != Direction::vertical)
      return "the word " + word.text + " has an unknown direction";
    // Upper case makes crossings independent of case, and counting code points instead of bytes
    // gives an accented or Cyrillic letter a length of one.
    const std::u32string letters = engine::ToUpper(engine::Utf8ToU32(word.text));
    if (letters.empty() || static_cast<int>(letters.size()) > kMaxWordLetters)
      return engine::Format("the word \"{0}\" has {1} letters", word.text, letters.size());
    // Checked before the letters are laid, so the cell coordinates below stay small as well.
    if (std::abs(p.x) > kMaxCoordinate || std::abs(p.y) > kMaxCoordinate)
      return engine::Format("the word {0} starts at ({1},{2}), out of range", word.text, p.x, p.y);
    for (size_t i = 0; i < letters.size(); ++i) {
      const int step = static_cast<int>(i);
      const int x = p.x + (p.direction == Direction::horizontal ? step : 0);
      const int y = p.y + (p.direction == Direction::vertical ? step : 0);
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      // emplace keeps the letter already in the cell. "CAT" across from (0,0) and "TAR" down from
      // (2,0) share the T and pass; "ROT" down from (2,0) would put R on T and fail.
      auto [cell, added] = cells.emplace(std::pair{x, y}, letters[i]);
      if (!added && cell->second != letters[i])
        return engine::Format("the word {0} crosses another at ({1},{2}) with another letter", word.text, x,
                              y);
    }
  }
  // Both edges count: columns -2 to 3 make 3 - (-2) + 1 = 6 cells.
  if (maxX - minX + 1 > kMaxBoardSide || maxY - minY + 1 > kMaxBoardSide)
    return engine::Format("a board of {0} x {1} cells, more than {2} a side", maxX - minX + 1,
                          maxY - minY + 1, kMaxBoardSide);
  return {};
}

std::optional<PlayerWordsData> ParseLevel(std::string_view line, std::string* error) {
  std::optional<PlayerWordsData> level = engine::FromJson<PlayerWordsData>(line, error);
  if (!level) return level;
  if (std::string why = LevelRecordError(*level); !why.empty()) {
    // The error pointer may be null; the level is then refused without a reason. The prefix sets a
    // level that breaks the rules apart from text that could not be parsed.
    if (error) *error = "not a playable level: " + why;
    return std::nullopt;
  }
  return level;
}

}  // namespace tg
