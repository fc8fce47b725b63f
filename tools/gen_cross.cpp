/*
 * Builds crossword layouts by random trial. Each attempt puts one word in the middle of an empty
 * grid, then keeps adding the remaining words where they cross letters already placed, and counts
 * only if every word finds a place. Successful attempts are scored, ordered into `sorted`, and the
 * chosen one is copied back into `grid` and `placedWords`, which the text view and the export
 * read. Those two members are also the working state of an attempt, so they hold a chosen layout
 * only after SetFGrid has run.
 */
#include "tools/gen_cross.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/file_saver.h"
#include "tools/number_format.h"
#include "tools/text_util.h"

namespace tg::tools {
using engine::Log::Info;

namespace {
Direction Other(Direction d) {
  return d == Direction::horizontal ? Direction::vertical : Direction::horizontal;
}
int Dx(Direction d) {
  return d == Direction::horizontal ? 1 : 0;
}
int Dy(Direction d) {
  return d == Direction::vertical ? 1 : 0;
}
float Area(const GenCross::Bounds& b) {
  return b.width * b.height;
}
}  // namespace

// The grid is indexed [x][y], column first. A negative size gives an empty grid instead of a huge
// allocation.
void GenCross::InitGrid() {
  sizeX = static_cast<int>(gridSizeX);
  sizeY = static_cast<int>(gridSizeY);
  grid.assign(std::max(sizeX, 0), std::vector<Cell>(std::max(sizeY, 0)));
}

// Sorts by random keys drawn once per word; drawing inside the comparator would break the
// consistent ordering the sort requires. Words with equal keys keep their relative order.
void GenCross::ShuffleWord(std::vector<std::u32string>& words) {
  std::vector<std::pair<int, std::u32string>> keyed;
  keyed.reserve(words.size());
  for (auto& w : words) keyed.emplace_back(engine::Random::Range(-100, 100), std::move(w));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < words.size(); ++i) words[i] = std::move(keyed[i].second);
}

// The strict comparison lets the first of several equally long words win, so the preceding shuffle
// decides between them.
std::u32string GenCross::GetMaxLengthWord(const std::vector<std::u32string>& words) const {
  std::u32string best;
  for (const auto& w : words)
    if (w.size() > best.size()) best = w;
  return best;
}

// For a 10x10 grid and a five-letter horizontal word, half is 2 and the start is (3, 5), covering
// columns 3 to 7. The cast truncates toward zero, so a slightly negative start becomes 0 and the
// caller has to test the far end as well.
GenCross::Intersection GenCross::GetMiddlePos(int gx, int gy, const std::u32string& word, Direction d) const {
  float half = std::floor(static_cast<float>(word.size()) / 2.0f);
  if (d == Direction::horizontal) return {static_cast<int>(gx / 2.0f - half), static_cast<int>(gy / 2.0f), 0};
  return {static_cast<int>(gx / 2.0f), static_cast<int>(gy / 2.0f - half), 0};
}

// Does no checking: the caller must have established that the word fits. It also moves one copy of
// the word from `wordsList` to `usedWordsList`, which is what ends the loop in Generate.
void GenCross::PlaceWord(const std::u32string& word, int x, int y, Direction d) {
  int n = static_cast<int>(word.size());
  for (int k = 0; k < n; ++k) {
    Cell c;
    c.SetLetter(word[k]);
    grid[x + k * Dx(d)][y + k * Dy(d)] = c;
  }
  // The cells just before and after the word are locked so that no later word can put a letter
  // there and lengthen this one. EvaluateCandidate has already refused filled cells at both ends,
  // so no letter is overwritten.
  int bx = x - Dx(d), by = y - Dy(d);
  int ax = x + n * Dx(d), ay = y + n * Dy(d);
  if (CheckBorders(bx, by)) grid[bx][by].state = CellState::locked;
  if (CheckBorders(ax, ay)) grid[ax][ay].state = CellState::locked;
  placedWords.emplace_back(engine::U32ToUtf8(word), x, y, d);
  auto it = std::find(wordsList.begin(), wordsList.end(), word);
  if (it != wordsList.end()) wordsList.erase(it);
  usedWordsList.push_back(word);
}

// Locked cells count as occupied too, so a crossing needs all four diagonal neighbours inside the
// grid to be completely empty.
bool GenCross::CheckValidCorners(int x, int y) const {
  const int dx[] = {-1, 1, -1, 1};
  const int dy[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    int nx = x + dx[i], ny = y + dy[i];
    if (CheckBorders(nx, ny) && grid[nx][ny].state != CellState::empty) return false;
  }
  return true;
}

// Decides whether one cell forbids the word. `crossing` is only ever set to true here, so the
// caller must clear it for each cell.
bool GenCross::RejectsCell(int cx, int cy, int k, int length, Direction d, char32_t letter,
                           bool& crossing) const {
  // Side pairs: two adjacent filled cells beside this one mean the word would run alongside another.
  for (int side : {-1, 1}) {
    // The three cells on one side, the middle one directly beside this cell. A lone middle
    // neighbour is allowed, since a crossing word produces exactly that; a word that merely ends
    // there is caught by its locked end cell instead.
    bool f[3];
    for (int i = 0; i < 3; ++i) {
      int off = i - 1;
      int nx = d == Direction::horizontal ? cx + off : cx + side;
      int ny = d == Direction::horizontal ? cy + side : cy + off;
      f[i] = Filled(nx, ny);
    }
    if ((f[0] && f[1]) || (f[1] && f[2])) return true;
  }
  const Cell& c = grid[cx][cy];
  // End cells carry no letter of this word: a filled one would join two words, while a locked one
  // does no harm.
  if (k < 0 || k >= length) return c.state == CellState::filled;
  if (c.state == CellState::locked) return true;
  if (c.state == CellState::filled) {
    if (c.letter != letter) return true;
    if (!CheckValidCorners(cx, cy)) return true;
    crossing = true;
  }
  return false;
}

// Returns nothing for a forbidden position and 0 for a legal one that crosses no word; the search
// accepts neither. The loop runs from -1 to n to cover both end cells, and those outside the grid
// are skipped, so a word may touch the edge.
std::optional<int> GenCross::EvaluateCandidate(const std::u32string& word, int x, int y, Direction d) const {
  int n = static_cast<int>(word.size());
  if (n == 0 || !CheckBorders(x, y) || !CheckBorders(x + (n - 1) * Dx(d), y + (n - 1) * Dy(d)))
    return std::nullopt;
  int count = 0;
  for (int k = -1; k <= n; ++k) {
    int cx = x + k * Dx(d), cy = y + k * Dy(d);
    if (!CheckBorders(cx, cy)) continue;
    bool crossing = false;
    if (RejectsCell(cx, cy, k, n, d, k >= 0 && k < n ? word[k] : 0, crossing)) return std::nullopt;
    if (crossing) ++count;
  }
  return count;
}

// Places the word itself when a position is found and returns its crossings; 0 means the grid is
// unchanged.
int GenCross::SearchBestPlaceForWord(const std::u32string& word, Direction d) {
  int n = static_cast<int>(word.size());
  if (n == 0 || n > (d == Direction::horizontal ? sizeX : sizeY)) return 0;
  int yLimit = sizeY - (d == Direction::vertical ? n : 0);
  int xLimit = sizeX - (d == Direction::horizontal ? n : 0);
  std::vector<Intersection> candidates;
  int y = 0;
  // The loops test at the bottom so that a word as long as the grid, whose limit is 0, still gets
  // its start at 0 tried.
  do {
    int x = 0;
    do {
      if (std::optional<int> count = EvaluateCandidate(word, x, y, d); count && *count > 0)
        candidates.push_back({x, y, *count});
      ++x;
    } while (x < xLimit);
    ++y;
  } while (y < yLimit);

  if (candidates.empty()) return 0;
  bool allSame = std::all_of(candidates.begin(), candidates.end(),
                             [&](const Intersection& c) { return c.count == candidates[0].count; });
  Intersection pick;
  // With equal counts a random pick varies the layouts between attempts. Otherwise the first
  // highest count in row order wins: counts 1, 2, 2 select the second candidate.
  if (allSame && !firstOfBestCount) {
    pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  } else {
    pick = candidates[0];
    for (const Intersection& c : candidates)
      if (c.count > pick.count) pick = c;
  }
  PlaceWord(word, pick.x, pick.y, d);
  return pick.count;
}

// Width and height are distances between the outermost letters, not cell counts: columns 2 to 6
// give width 4, and a single row gives height 0.
GenCross::Bounds GenCross::CalcGridBounds(const Grid& g) {
  int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (size_t x = 0; x < g.size(); ++x)
    for (size_t y = 0; y < g[x].size(); ++y)
      if (g[x][y].state == CellState::filled) {
        minX = std::min(minX, static_cast<int>(x));
        maxX = std::max(maxX, static_cast<int>(x));
        minY = std::min(minY, static_cast<int>(y));
        maxY = std::max(maxY, static_cast<int>(y));
      }
  // No letter was found, so the sentinels must not reach the subtraction below.
  if (minX == INT32_MAX) return {};
  return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX),
          static_cast<float>(maxY - minY)};
}

// Works from the letters alone: a cell counts when it has a filled neighbour both horizontally and
// vertically.
int GenCross::CalculateIntersections(const Grid& g) {
  auto filled = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(g.size()) && y < static_cast<int>(g[x].size()) &&
           g[x][y].state == CellState::filled;
  };
  int count = 0;
  for (int x = 0; x < static_cast<int>(g.size()); ++x)
    for (int y = 0; y < static_cast<int>(g[x].size()); ++y)
      if (filled(x, y) && (filled(x - 1, y) || filled(x + 1, y)) && (filled(x, y - 1) || filled(x, y + 1)))
        ++count;
  return count;
}

std::pair<int, int> GenCross::GetLetterPosByIndex(const Word& w, int i) {
  return {w.wordPosition.x + i * Dx(w.wordPosition.direction),
          w.wordPosition.y + i * Dy(w.wordPosition.direction)};
}

bool GenCross::CheckIntersection(const Word& a, const Word& b) {
  if (a.wordPosition.direction == b.wordPosition.direction) return false;
  int na = static_cast<int>(engine::Utf8Length(a.text)), nb = static_cast<int>(engine::Utf8Length(b.text));
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j)
      if (GetLetterPosByIndex(a, i) == GetLetterPosByIndex(b, j)) return true;
  return false;
}

// Squaring favours words with several crossings. A five-letter word crossed by two three-letter
// words adds 4 * 5 = 20, and the short ones add 3 each, for 26 in total.
int GenCross::CalcIntersectionFactor(const std::vector<Word>& words) {
  int f = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    int c = 0;
    for (size_t j = 0; j < words.size(); ++j)
      if (i != j && CheckIntersection(words[i], words[j])) ++c;
    f += c * c * static_cast<int>(engine::Utf8Length(words[i].text));
  }
  return f;
}

// Higher is better. With minMaxFactor 2, 6 intersections, area 30 and factor 26 the score is 12 -
// 30 + 26 = 8.
float GenCross::CalcMultFactor(int intersections, const Bounds& b, int factor) const {
  return minMaxFactor * static_cast<float>(intersections) - Area(b) + static_cast<float>(factor);
}

// One attempt from an empty grid; `iterations` limits the passes over the words still unplaced. It
// yields a layout only when all words are placed.
std::optional<GenCross::FieldGrid> GenCross::Generate(int iterations) {
  wordsList = anagrammsList;
  usedWordsList.clear();
  placedWords.clear();
  InitGrid();
  if (wordsList.empty()) return std::nullopt;
  ShuffleWord(wordsList);
  std::u32string first = maxLengthFirst ? GetMaxLengthWord(wordsList) : wordsList.front();
  // Alternating by attempt number gives both orientations of the first word a chance.
  Direction d = iteration % 2 == 0 ? Direction::horizontal : Direction::vertical;
  Intersection at = GetMiddlePos(sizeX, sizeY, first, d);
  int n = static_cast<int>(first.size());
  // The centred first word must lie inside the grid; a grid smaller than the word gets no layout.
  if (at.x < 0 || at.y < 0 || at.x + (n - 1) * Dx(d) >= sizeX || at.y + (n - 1) * Dy(d) >= sizeY) {
    // Logged for the first misfit only, as the same failure can repeat on each attempt.
    if (firstWordMisfits++ == 0)
      engine::Log::Error("The first word " + engine::U32ToUtf8(first) + " does not fit the grid " +
                         std::to_string(sizeX) + "x" + std::to_string(sizeY));
    return std::nullopt;
  }
  PlaceWord(first, at.x, at.y, d);
  int passes = 0, bestPassSum = 0;
  while (!wordsList.empty()) {
    if (passes >= iterations) return std::nullopt;
    ++passes;
    // A copy is needed because PlaceWord erases from `wordsList` during the walk. A word that
    // fails now is retried in the next pass, when newly placed letters may offer it a crossing.
    std::vector<std::u32string> pass = wordsList;
    int passSum = 0;
    for (auto it = pass.rbegin(); it != pass.rend(); ++it) {
      Direction dir = engine::Random::Range(0, 2) == 0 ? Direction::horizontal : Direction::vertical;
      int count = SearchBestPlaceForWord(*it, dir);
      if (count == 0) count = SearchBestPlaceForWord(*it, Other(dir));
      passSum += count;
    }
    bestPassSum = std::max(bestPassSum, passSum);
  }
  // Reached with 0 passes when the list held a single word: it was placed, but there is nothing to
  // cross, so it is no layout.
  if (passes == 0) return std::nullopt;
  FieldGrid fg;
  fg.grid = grid;
  fg.bounds = CalcGridBounds(grid);
  fg.intersecions = CalculateIntersections(grid);
  fg.passIntersections = bestPassSum;
  fg.intersectionsFactor = CalcIntersectionFactor(placedWords);
  fg.multFactor = CalcMultFactor(fg.intersecions, fg.bounds, fg.intersectionsFactor);
  fg.words = placedWords;
  return fg;
}

namespace {
using Key = std::function<float(const GenCross::FieldGrid&)>;
// Stable, so layouts with equal scores stay in the order they were found.
void OrderBy(std::vector<GenCross::FieldGrid>& grids, const Key& key, bool smallestFirst) {
  std::stable_sort(grids.begin(), grids.end(), [&](const auto& a, const auto& b) {
    return smallestFirst ? key(a) < key(b) : key(a) > key(b);
  });
}
}  // namespace

// Like the other Get methods below, it refills `sorted` and returns a pointer into it, which is
// valid only until `sorted` next changes.
const GenCross::FieldGrid* GenCross::GetMinBounds(const std::vector<FieldGrid>& grids) {
  sorted = grids;
  OrderBy(
      sorted, [](const FieldGrid& g) { return Area(g.bounds); }, true);
  return sorted.empty() ? nullptr : &sorted.front();
}

const GenCross::FieldGrid* GenCross::GetMaxIntersections(const std::vector<FieldGrid>& grids) {
  sorted = grids;
  OrderBy(
      sorted, [](const FieldGrid& g) { return static_cast<float>(g.intersecions); }, false);
  return sorted.empty() ? nullptr : &sorted.front();
}

// Smallest first: with minMaxFactor 2, area 30 with 6 intersections scores 18 and beats area 24
// with 2, which scores 20.
const GenCross::FieldGrid* GenCross::GetMinBoundsMaxIntersections(const std::vector<FieldGrid>& grids) {
  sorted = grids;
  float k = minMaxFactor;
  OrderBy(
      sorted, [k](const FieldGrid& g) { return Area(g.bounds) - k * g.intersecions; }, true);
  return sorted.empty() ? nullptr : &sorted.front();
}

// Adds the intersections once more than CalcMultFactor does, so their weight is minMaxFactor + 1.
const GenCross::FieldGrid* GenCross::GetMaxIntersectionsFactor(const std::vector<FieldGrid>& grids) {
  sorted = grids;
  float k = minMaxFactor;
  OrderBy(
      sorted,
      [k](const FieldGrid& g) {
        return k * g.intersecions - Area(g.bounds) + g.intersectionsFactor + g.intersecions;
      },
      false);
  return sorted.empty() ? nullptr : &sorted.front();
}

const GenCross::FieldGrid* GenCross::GetMultFactor(const std::vector<FieldGrid>& grids) {
  sorted = grids;
  OrderBy(
      sorted, [](const FieldGrid& g) { return g.multFactor; }, false);
  return sorted.empty() ? nullptr : &sorted.front();
}

// Runs attempts until four layouts are found, one if stopIfFoundOne is set, or searchIterations is
// used up. Returns false, with `sorted` left empty, when none succeeded.
bool GenCross::Generate(const std::vector<std::string>& anagrams) {
  anagrammsList.clear();
  for (const std::string& w : anagrams) anagrammsList.push_back(engine::Utf8ToU32(w));
  stop = false;
  Info("Start generating");
  currentSortedIndex = 0;
  iteration = 0;
  std::vector<FieldGrid> found;
  sorted.clear();
  while (iteration < searchIterations && !stop) {
    if (std::optional<FieldGrid> g = Generate(100)) {
      found.push_back(std::move(*g));
      if (found.size() >= 4 || stopIfFoundOne) stop = true;
    }
    ++iteration;
  }
  sortedCount = static_cast<int>(found.size());
  bool result = false;
  if (found.empty()) {
    Info("Not found...");
  } else {
    // The returned pointers are not needed; the calls are made for the order they leave in
    // `sorted`.
    switch (sortBy) {
      case SortBy::minBounds:
        GetMinBounds(found);
        break;
      case SortBy::maxIntersections:
        GetMaxIntersections(found);
        break;
      case SortBy::minBoundsMaxIntersections:
        GetMinBoundsMaxIntersections(found);
        break;
      case SortBy::maxIntersectionsFactor:
        GetMaxIntersectionsFactor(found);
        break;
      case SortBy::multFactor:
        GetMultFactor(found);
        break;
    }
    SetFGrid();
    result = true;
  }
  Info("Stop generating " + std::to_string(iteration));
  return result;
}

// Makes the selected layout current. The grid must be copied before FillGrid, which would
// otherwise print whatever the last attempt left behind.
void GenCross::SetFGrid() {
  if (sorted.empty()) return;
  const FieldGrid& g = sorted[currentSortedIndex];
  grid = g.grid;
  placedWords = g.words;
  float k = minMaxFactor;
  Info("size (" + Num(g.bounds.width) + ", " + Num(g.bounds.height) +
       ") intersections: " + std::to_string(g.intersecions) +
       " minMax: " + Num(g.bounds.width + g.bounds.height - k * g.intersecions) +
       ", ifactor: " + std::to_string(g.intersectionsFactor) + ", multFactor: " + Num(g.multFactor));
  Info(FillGrid());
}

std::string GenCross::FillGrid() const {
  // The tool's grid view as text: one row a line, "." for a cell without a letter.
  std::string view;
  // Rows are the outer loop although the grid is stored by column, so the text reads left to
  // right.
  for (int y = 0; y < sizeY; ++y) {
    for (int x = 0; x < sizeX; ++x) {
      const Cell& c = grid[x][y];
      view += c.state == CellState::filled ? engine::U32ToUtf8(c.letter) : std::string(".");
    }
    view += "\n";
  }
  return view;
}

// Stops at the last layout instead of wrapping: with four layouts, index 3 stays 3 and is logged
// again.
void GenCross::NextSorted() {
  if (sorted.empty()) return;
  currentSortedIndex = std::clamp(currentSortedIndex + 1, 0, static_cast<int>(sorted.size()) - 1);
  SetFGrid();
}

void GenCross::PrevSorted() {
  if (sorted.empty()) return;
  currentSortedIndex = std::clamp(currentSortedIndex - 1, 0, static_cast<int>(sorted.size()) - 1);
  SetFGrid();
}

// Only these two modes reorder the list; for the others the order stays and just the selection
// returns to the first layout.
void GenCross::ReSorted() {
  if (sortBy == SortBy::maxIntersections)
    OrderBy(
        sorted, [](const FieldGrid& g) { return static_cast<float>(g.intersecions); }, false);
  else if (sortBy == SortBy::minBounds)
    OrderBy(
        sorted, [](const FieldGrid& g) { return Area(g.bounds); }, true);
  currentSortedIndex = 0;
  SetFGrid();
}

// Sorts `placedWords` itself, so the member's order changes as well as the record's.
PlayerWordsData GenCross::ExportRecord() {
  PlayerWordsData d;
  d.sizeX = static_cast<int>(gridSizeX);
  d.sizeY = static_cast<int>(gridSizeY);
  SortWordsLongestFirst(placedWords);
  d.words = placedWords;
  return d;
}

// Appends, so repeated exports collect in one file, separated by "\r".
bool GenCross::Export() {
  std::string json = ToJson(ExportRecord());
  Info(json);
  return FileSaver::SaveAppend(fileSaveName, json);
}

}  // namespace tg::tools
