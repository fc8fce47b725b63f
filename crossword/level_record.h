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

// The largest board a level may ask for, in cells a side, and the longest word; records beyond them are
// refused before anything is built for them.
inline constexpr int kMaxBoardSide = 24;
inline constexpr int kMaxCoordinate = 10000;
inline constexpr int kMaxWordLetters = 12;
inline constexpr int kMaxLevelWords = 40;

// Why the record cannot be played: no words, too many, an unknown direction, a word with no letters or
// too many, a cell out of range, a board too large, or two words that give one cell different letters.
// Empty for a playable record.
std::string LevelRecordError(const PlayerWordsData& level);

// One line of a level file; none (and the reason in `error`) for text that is not a JSON object or not a
// playable record.
std::optional<PlayerWordsData> ParseLevel(std::string_view line, std::string* error = nullptr);

// The one-line JSON form, keys in record order.
inline std::string ToJson(const PlayerWordsData& data) {
  return engine::ToJson(data);
}

}  // namespace tg
