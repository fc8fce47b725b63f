// The level record that the tools write and read: one JSON object per level, keys in this order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace tg::tools {

enum class Direction { horizontal = 0, vertical = 1 };

struct WordPosition {
  int x = 0;
  int y = 0;
  Direction direction = Direction::horizontal;
  TG_RECORD(x, y, direction)
};

struct Word {
  Word() = default;
  Word(std::string text, int x, int y, Direction direction)
      : text(std::move(text)), wordPosition{x, y, direction} {}
  std::string text;
  WordPosition wordPosition;
  TG_RECORD(text, wordPosition)
};

struct PlayerWordsData {
  std::string id;
  int sizeX = 0;
  int sizeY = 0;
  int aw = 0;
  int al = 0;
  std::vector<Word> words;
  std::vector<std::string> currentFoundExistWords;
  bool noRandomInput = false;
  std::string lettersOrder;
  std::string timerWord;
  int timerAmount = 0;
  TG_RECORD(id, sizeX, sizeY, aw, al, words, currentFoundExistWords, noRandomInput, lettersOrder, timerWord,
            timerAmount)
};

// The one-line JSON form (the engine's record serializer, as the game reads it).
inline std::string ToJson(const PlayerWordsData& data) {
  return engine::ToJson(data);
}
// Read as the game reads a level line; none (and the reason in `error`) for text that is not a JSON
// object.
inline std::optional<PlayerWordsData> ParseLevel(std::string_view text, std::string* error = nullptr) {
  return engine::FromJson<PlayerWordsData>(text, error);
}

// The words ordered by length, longest first, equal lengths keeping their order.
void SortWordsLongestFirst(std::vector<Word>& words);

}  // namespace tg::tools
