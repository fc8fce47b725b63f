// The older layout generator: steps through the groups of the anagram-group list, lays the chosen group
// out with the layout search of GenCross (the first best candidate, scored by the crossings of its best
// pass), keeps every layout found and appends the chosen ones to a file.
#pragma once

#include <string>
#include <vector>

#include "tools/gen_cross.h"
#include "tools/words_loader.h"

namespace tg::tools {

class CrosswordGen {
 public:
  enum class SortBy { minBounds = 0, maxIntersections = 1 };
  using FieldGrid = GenCross::FieldGrid;

  WordsLoader* loader = nullptr;
  int searchIterations = 1000;
  int gridSize = 10;
  SortBy sortBy = SortBy::maxIntersections;
  bool maxLengthFirst = false;
  std::string fileSaveName;
  std::string titleWord;  // the group shown
  int currentID = 0;
  std::vector<std::string> anagrammsList;
  bool generating = false;
  bool stop = false;
  int iteration = 0;

  // The start: the title words, and the group of loader->loadAnagramm (position 0 when it has none).
  void Start();
  void NextButton();
  void PrevButton();
  void LastButton();
  // Starts a run, or stops the one in progress before its next attempt. False when the current group
  // cannot be loaded: that is reported and nothing is generated.
  bool GenButton();
  // One attempt of the run in progress; false once the run has ended.
  bool Step();
  // GenButton, then every attempt; false when nothing was generated.
  bool Run();

  void NextSorted();
  void PrevSorted();
  void ReSorted();
  bool Export();
  PlayerWordsData ExportRecord() { return cross_.ExportRecord(); }
  const std::vector<FieldGrid>& layouts() const { return cross_.sorted; }
  int currentLayout() const { return cross_.currentSortedIndex; }
  std::string FillGrid() const { return cross_.FillGrid(); }

  // The layouts in the order of a scoring mode (stable).
  static void Order(std::vector<FieldGrid>& grids, SortBy by);

 private:
  void ShowGroup();
  void EndRun();
  void SetFGrid();
  GenCross cross_;
  std::vector<FieldGrid> found_;
};

}  // namespace tg::tools
