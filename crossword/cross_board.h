// The crossword of one level without its scene: the words placed on the board's cells, which words are
// found and which cells are open, and what follows from them: the words whose letters are all open, the
// closed cells and the words a hint can open. Coordinates are the board's: the level's top-left cell is
// (0, 0), x grows to the right and y downwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "crossword/level_record.h"

namespace tg {

class CrossBoard {
 public:
  struct Cell {
    std::string letter;  // one character (UTF-8); empty where no word passes
    bool open = false;
  };

  // Places the level's words, given in file coordinates; those that `found` names start found with their
  // cells open. Where words cross, the first word's letter stands unless a found word writes its own.
  void Load(const std::vector<Word>& words, const std::function<bool(const std::string& text)>& found = {});

  // The size of the box around the words; every cell of it exists, most hold a letter.
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Null outside the board and where no word passes.
  const Cell* CellAt(Coords at) const;
  // The cell of letter `index` of a word that starts at `start`.
  static Coords CellOf(const WordPosition& start, int index);
  // The cells a word covers, first letter first: the cells that finding it opens.
  static std::vector<Coords> WordCells(const Word& word);

  // The words still to find, in the level's order (the random-word hint finds one of them), and the found
  // ones, in the order they were found.
  const std::vector<Word>& RemainingWords() const { return remaining_; }
  const std::vector<Word>& FoundWords() const { return found_; }
  // The first word of that text (exactly as placed) among the remaining or the found words, or null.
  const Word* FindRemaining(const std::string& text) const;
  const Word* FindFound(const std::string& text) const;
  // The first remaining word of that text is found and its cells open; false when none is left.
  bool MarkFound(const std::string& text);

  bool IsOpen(Coords at) const;
  // Nothing happens where no word passes.
  void SetOpen(Coords at, bool open);
  // These cells are open and every other one is closed.
  void SetOpenCells(const std::vector<Coords>& open);
  // The any-letter hint: every cell that holds `letter` opens.
  void OpenAll(const std::string& letter);

  // The remaining words whose every cell is open, the last remaining word first: found by their letters
  // alone, they are checked in this order.
  std::vector<Word> CompleteWords() const;
  // The closed cells row by row, top row first: the random-letter hint opens one of them.
  std::vector<Coords> ClosedCells() const;
  // The closed cells that hold `letter`, row by row: the cells the any-letter hint opens.
  std::vector<Coords> ClosedCells(const std::string& letter) const;

 private:
  int IndexOf(Coords at) const;  // -1 outside the board
  Cell* MutableCell(Coords at);
  bool WordOpen(const Word& word) const;
  template <class Pred>
  std::vector<Coords> CellsWhere(Pred pred) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;  // row by row
  std::vector<Word> remaining_;
  std::vector<Word> found_;
};

}  // namespace tg
