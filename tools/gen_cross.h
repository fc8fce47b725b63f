// Lays a word list out as a small crossword on a square grid by a randomised greedy search repeated many
// times, keeps up to four complete layouts and orders them by a scoring mode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/level_record.h"

namespace tg::tools {

class GenCross {
 public:
  enum class CellState { empty = 0, filled = 1, locked = 2 };
  struct Cell {
    CellState state = CellState::empty;
    char32_t letter = 0;
    void SetLetter(char32_t l) {
      letter = l;
      state = CellState::filled;
    }
    void Reset() { *this = Cell{}; }
  };
  // grid[x][y]
  using Grid = std::vector<std::vector<Cell>>;
  struct Intersection {
    int x = 0;
    int y = 0;
    int count = 0;
  };
  struct Bounds {
    float xMin = 0, yMin = 0, width = 0, height = 0;
  };
  struct FieldGrid {
    Grid grid;
    int intersectionsFactor = 0;
    float multFactor = 0;
    int intersecions = 0;
    // The largest sum of crossings that one pass of the attempt placed (the older generator's score).
    int passIntersections = 0;
    Bounds bounds;
    std::vector<Word> words;
  };
  enum class SortBy {
    minBounds = 0,
    maxIntersections = 1,
    minBoundsMaxIntersections = 2,
    maxIntersectionsFactor = 3,
    multFactor = 4
  };

  int searchIterations = 1000;
  float gridSizeX = 10, gridSizeY = 10;
  SortBy sortBy = SortBy::maxIntersections;
  float minMaxFactor = 3;
  bool maxLengthFirst = false;
  bool stopIfFoundOne = false;
  // Takes the first candidate of the highest crossing count instead of a random one among equals.
  bool firstOfBestCount = false;
  std::string fileSaveName;
  // Attempts whose first word did not fit the grid; only the first is logged.
  int firstWordMisfits = 0;

  // Runs the whole search over the list (synchronously) and returns whether a layout was found.
  bool Generate(const std::vector<std::string>& anagrams);
  // One layout attempt of at most `iterations` passes.
  std::optional<FieldGrid> Generate(int iterations);

  void NextSorted();
  void PrevSorted();
  void ReSorted();
  // The current layout as a level record (whole grid size, words longest first).
  PlayerWordsData ExportRecord();
  // Appends the current layout's record to `fileSaveName`.
  bool Export();
  void SetFGrid();
  // The current grid drawn as text rows.
  std::string FillGrid() const;

  // Selectors: order the layouts into `sorted` and return the first.
  const FieldGrid* GetMinBounds(const std::vector<FieldGrid>& grids);
  const FieldGrid* GetMaxIntersections(const std::vector<FieldGrid>& grids);
  const FieldGrid* GetMinBoundsMaxIntersections(const std::vector<FieldGrid>& grids);
  const FieldGrid* GetMaxIntersectionsFactor(const std::vector<FieldGrid>& grids);
  const FieldGrid* GetMultFactor(const std::vector<FieldGrid>& grids);

  // Steps of the search, open for tests.
  void InitGrid();
  void ShuffleWord(std::vector<std::u32string>& words);
  std::u32string GetMaxLengthWord(const std::vector<std::u32string>& words) const;
  Intersection GetMiddlePos(int gridSizeX, int gridSizeY, const std::u32string& word,
                            Direction direction) const;
  void PlaceWord(const std::u32string& word, int x, int y, Direction direction);
  int SearchBestPlaceForWord(const std::u32string& word, Direction direction);
  // The crossings a word would make starting at (x, y); none when a rule rejects that start.
  std::optional<int> EvaluateCandidate(const std::u32string& word, int x, int y, Direction direction) const;
  static Bounds CalcGridBounds(const Grid& g);
  static int CalculateIntersections(const Grid& g);
  static int CalcIntersectionFactor(const std::vector<Word>& words);
  float CalcMultFactor(int intersections, const Bounds& b, int factor) const;
  static bool CheckIntersection(const Word& a, const Word& b);
  static std::pair<int, int> GetLetterPosByIndex(const Word& word, int letterIndex);
  bool CheckBorders(int x, int y) const { return x >= 0 && x < sizeX && y >= 0 && y < sizeY; }
  bool CheckValidCorners(int x, int y) const;

  // Working state.
  std::vector<std::u32string> anagrammsList;
  std::vector<std::u32string> wordsList;
  std::vector<std::u32string> usedWordsList;
  std::vector<Word> placedWords;
  Grid grid;
  int sizeX = 0, sizeY = 0;
  int iteration = 0;
  bool stop = false;
  std::vector<FieldGrid> sorted;
  int currentSortedIndex = 0;
  int sortedCount = 0;

 private:
  bool Filled(int x, int y) const { return CheckBorders(x, y) && grid[x][y].state == CellState::filled; }
  bool RejectsCell(int cx, int cy, int k, int length, Direction direction, char32_t letter,
                   bool& crossing) const;
};

}  // namespace tg::tools
