/*
 * Keeps the rules of one crossword as plain data. Load shifts the words so that their box starts
 * at (0, 0), fills the cells and sorts the words into remaining and found; after that only
 * MarkFound moves a word between the two lists. Opening cells does not find a word by itself:
 * CompleteWords reports the words that have become fully open, and it is up to the caller to mark
 * them.
 */
#include "crossword/cross_board.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace tg {

namespace {

// The result points into the vector passed in, so it must not be kept across a later MarkFound or
// Load, which change that vector.
const Word* FindText(const std::vector<Word>& words, const std::string& text) {
  auto it = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
  return it == words.end() ? nullptr : &*it;
}

}  // namespace

void CrossBoard::Load(const std::vector<Word>& words, const std::function<bool(const std::string&)>& found) {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const WordPosition& p = words[i].wordPosition;
    const int length = static_cast<int>(engine::Utf8Length(words[i].text));
    // Ends are exclusive and lengths count characters, not bytes: a horizontal word of 5 letters
    // at x = 2 ends at 7 and takes the single row from y to y + 1.
    const int endX = p.direction == Direction::horizontal ? p.x + length : p.x + 1;
    const int endY = p.direction == Direction::vertical ? p.y + length : p.y + 1;
    // The first word sets the box instead of widening the initial zeros; a lone word over x = 3 to
    // 7 would otherwise give a width of 7, not 4.
    xMin = i == 0 ? p.x : std::min(xMin, p.x);
    yMin = i == 0 ? p.y : std::min(yMin, p.y);
    xMax = i == 0 ? endX : std::max(xMax, endX);
    yMax = i == 0 ? endY : std::max(yMax, endY);
  }
  width_ = xMax - xMin;
  height_ = yMax - yMin;
  // Without words the box is 0 by 0 and there are no cells, so IndexOf then answers -1 for every
  // position.
  cells_.assign(static_cast<size_t>(std::max(width_, 0) * std::max(height_, 0)), Cell{});
  remaining_.clear();
  found_.clear();

  for (const Word& word : words) {
    const WordPosition& p = word.wordPosition;
    const Word placed(word.text, p.x - xMin, p.y - yMin, p.direction);
    const bool isFound = found && found(word.text);
    const std::u32string chars = engine::Utf8ToU32(word.text);
    for (size_t i = 0; i < chars.size(); ++i) {
      Cell* cell = MutableCell(CellOf(placed.wordPosition, static_cast<int>(i)));
      // A word not yet found leaves a filled crossing alone, so it cannot close a cell that an
      // earlier found word opened; a found word rewrites the cell as open whatever the order of
      // the words.
      if (!cell || (!cell->letter.empty() && !isFound)) continue;
      *cell = Cell{engine::U32ToUtf8(chars[i]), isFound};
    }
    (isFound ? found_ : remaining_).push_back(placed);
  }
}

int CrossBoard::IndexOf(Coords at) const {
  if (at.x < 0 || at.y < 0 || at.x >= width_ || at.y >= height_) return -1;
  // On a board 5 cells wide, (2, 1) becomes 1 * 5 + 2 = 7.
  return at.y * width_ + at.x;
}

CrossBoard::Cell* CrossBoard::MutableCell(Coords at) {
  const int i = IndexOf(at);
  return i < 0 ? nullptr : &cells_[static_cast<size_t>(i)];
}

const CrossBoard::Cell* CrossBoard::CellAt(Coords at) const {
  const int i = IndexOf(at);
  const Cell* cell = i < 0 ? nullptr : &cells_[static_cast<size_t>(i)];
  return cell && !cell->letter.empty() ? cell : nullptr;
}

Coords CrossBoard::CellOf(const WordPosition& start, int index) {
  const bool across = start.direction == Direction::horizontal;
  return Coords(start.x + (across ? index : 0), start.y + (across ? 0 : index));
}

std::vector<Coords> CrossBoard::WordCells(const Word& word) {
  std::vector<Coords> cells;
  const int length = static_cast<int>(engine::Utf8Length(word.text));
  for (int i = 0; i < length; ++i) cells.push_back(CellOf(word.wordPosition, i));
  return cells;
}

const Word* CrossBoard::FindRemaining(const std::string& text) const {
  return FindText(remaining_, text);
}

const Word* CrossBoard::FindFound(const std::string& text) const {
  return FindText(found_, text);
}

bool CrossBoard::MarkFound(const std::string& text) {
  auto it = std::find_if(remaining_.begin(), remaining_.end(), [&](const Word& w) { return w.text == text; });
  if (it == remaining_.end()) return false;
  for (Coords at : WordCells(*it)) SetOpen(at, true);
  // Copied before the erase, which invalidates the iterator.
  found_.push_back(*it);
  remaining_.erase(it);
  return true;
}

bool CrossBoard::IsOpen(Coords at) const {
  const Cell* cell = CellAt(at);
  return cell && cell->open;
}

void CrossBoard::SetOpen(Coords at, bool open) {
  Cell* cell = MutableCell(at);
  if (cell && !cell->letter.empty()) cell->open = open;
}

void CrossBoard::SetOpenCells(const std::vector<Coords>& open) {
  for (Cell& cell : cells_) cell.open = false;
  for (Coords at : open) SetOpen(at, true);
}

void CrossBoard::OpenAll(const std::string& letter) {
  for (Coords at : ClosedCells(letter)) SetOpen(at, true);
}

bool CrossBoard::WordOpen(const Word& word) const {
  const std::vector<Coords> cells = WordCells(word);
  return std::all_of(cells.begin(), cells.end(), [&](Coords at) { return IsOpen(at); });
}

std::vector<Word> CrossBoard::CompleteWords() const {
  std::vector<Word> complete;
  for (auto it = remaining_.rbegin(); it != remaining_.rend(); ++it) {
    if (WordOpen(*it)) complete.push_back(*it);
  }
  return complete;
}

// Both ClosedCells take their row order from these loops, y outside and x inside. CellAt drops the
// cells without a letter, so the predicate sees only real letters.
template <class Pred>
std::vector<Coords> CrossBoard::CellsWhere(Pred pred) const {
  std::vector<Coords> cells;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Cell* cell = CellAt({x, y});
      if (cell && pred(*cell)) cells.emplace_back(x, y);
    }
  }
  return cells;
}

std::vector<Coords> CrossBoard::ClosedCells() const {
  return CellsWhere([](const Cell& cell) { return !cell.open; });
}

std::vector<Coords> CrossBoard::ClosedCells(const std::string& letter) const {
  return CellsWhere([&](const Cell& cell) { return !cell.open && cell.letter == letter; });
}

}  // namespace tg
