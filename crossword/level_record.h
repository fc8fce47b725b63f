// The crossword level record (one JSON object a line of a level file) and the small value types the
// board, the wheel and the stored progress share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.h"

namespace tg {

enum class Direction { horizontal = 0, vertical = 1 };

struct WordPosition {
  WordPosition() = default;
  WordPosition(int x, int y, Direction direction) : x(x), y(y), direction(direction) {}
  int x = 0;  // column of the first letter
  int y = 0;  // row of the first letter; rows grow downwards
  Direction direction = Direction::horizontal;
  TG_RECORD(x, y, direction)
};

struct Word {
  Word() = default;
  Word(std::string text, int x, int y, Direction direction)
      : text(std::move(text)), wordPosition(x, y, direction) {}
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

// A board cell.
struct Coords {
  Coords() = default;
  Coords(int x, int y) : x(x), y(y) {}
  int x = 0;
  int y = 0;
  TG_RECORD(x, y)
  friend bool operator==(const Coords&, const Coords&) = default;
};

// A board letter is closed (shows nothing) until it is found or opened by a hint.
enum class LetterState { close = 0, open = 1 };

// The stored copy of a board cell's letter.
struct LetterData {
  LetterData() = default;
  LetterData(std::string letter, Coords coords, LetterState state)
      : letter(std::move(letter)), coords(coords), state(state) {}
  std::string letter;
  Coords coords;
  LetterState state = LetterState::close;
  TG_RECORD(letter, coords, state)
  friend bool operator==(const LetterData&, const LetterData&) = default;
};

// A letter with a random sort key, for shuffling the wheel.
struct RandomWord {
  RandomWord() = default;
  RandomWord(std::string letter, int value) : letter(std::move(letter)), value(value) {}
  std::string letter;
  int value = 0;
  TG_RECORD(letter, value)
};

// One line of a level file; none (and the reason in `error`) for text that is not a JSON object.
inline std::optional<PlayerWordsData> ParseLevel(std::string_view line, std::string* error = nullptr) {
  return engine::FromJson<PlayerWordsData>(line, error);
}

// The one-line JSON form, keys in record order.
inline std::string ToJson(const PlayerWordsData& data) {
  return engine::ToJson(data);
}

}  // namespace tg
