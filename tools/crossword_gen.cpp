/*
 * Picks an anagram group, searches for crossword layouts of its words and lets the caller browse
 * and export the results. Start fills the title words that the navigation buttons index with
 * currentID. GenButton prepares cross_ for a run, each Step makes one attempt and collects a hit
 * in found_, and EndRun moves the hits, ordered, into cross_.sorted. NextSorted, PrevSorted,
 * ReSorted and Export work on that list, so they have nothing to act on before a run has ended.
 */
#include "tools/crossword_gen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/utf8.h"
#include "tools/file_saver.h"
#include "tools/number_format.h"

namespace tg::tools {
using engine::Log::Info;

void CrosswordGen::Start() {
  if (!loader) return;
  loader->LoadTitleWords();
  auto it = std::find(loader->titleWords.begin(), loader->titleWords.end(), loader->loadAnagramm);
  currentID = it == loader->titleWords.end() ? 0 : static_cast<int>(it - loader->titleWords.begin());
  loader->LoadAnagramms();
  titleWord = loader->loadAnagramm;
}

// currentID has to lie inside titleWords here: the buttons stop at both ends, so with three words
// it stays within 0 to 2.
void CrosswordGen::ShowGroup() {
  if (!loader || loader->titleWords.empty()) return;
  loader->loadAnagramm = loader->titleWords[static_cast<size_t>(currentID)];
  loader->LoadAnagramms();
  titleWord = loader->loadAnagramm;
}

void CrosswordGen::NextButton() {
  if (loader && currentID + 1 < static_cast<int>(loader->titleWords.size())) ++currentID;
  ShowGroup();
}

void CrosswordGen::PrevButton() {
  if (currentID - 1 >= 0) --currentID;
  ShowGroup();
}

void CrosswordGen::LastButton() {
  if (loader && !loader->titleWords.empty()) currentID = static_cast<int>(loader->titleWords.size()) - 1;
  ShowGroup();
}

bool CrosswordGen::GenButton() {
  // A second press only sets the flag; the next Step sees it and ends the run with the layouts
  // found so far.
  if (generating) {
    stop = true;
    return true;
  }
  std::optional<std::vector<std::string>> group = loader ? loader->LoadAnagramms() : std::nullopt;
  // Leaving here, before anything is cleared, keeps the layouts of the previous run.
  if (!group) {
    engine::Log::Error("No anagram group \"" + (loader ? loader->loadAnagramm : std::string()) +
                       "\" in the group list: nothing to generate");
    return false;
  }
  anagrammsList = *group;
  Info("Anargamms loaded>" + std::to_string(anagrammsList.size()));
  generating = true;
  stop = false;
  iteration = 0;
  found_.clear();
  cross_.sorted.clear();
  cross_.currentSortedIndex = 0;
  cross_.gridSizeX = cross_.gridSizeY = static_cast<float>(gridSize);
  cross_.maxLengthFirst = maxLengthFirst;
  cross_.firstOfBestCount = true;
  cross_.fileSaveName = fileSaveName;
  cross_.anagrammsList.clear();
  for (const std::string& w : anagrammsList) cross_.anagrammsList.push_back(engine::Utf8ToU32(w));
  Info("Start generating");
  return true;
}

bool CrosswordGen::Step() {
  if (!generating) return false;
  // The limit is tested before an attempt: with searchIterations 3, three calls return true and
  // the fourth ends the run.
  if (stop || iteration >= searchIterations) {
    EndRun();
    return false;
  }
  cross_.iteration = iteration;
  if (std::optional<FieldGrid> g = cross_.Generate(100)) {
    // Order and SetFGrid read intersecions, so the score of the pass is copied there before the
    // layout is stored.
    g->intersecions = g->passIntersections;
    found_.push_back(std::move(*g));
  }
  ++iteration;
  return true;
}

bool CrosswordGen::Run() {
  if (!GenButton()) return false;
  while (Step()) {
  }
  return !cross_.sorted.empty();
}

// minBounds compares width plus height, not area: 5 by 5 (10) comes before 2 by 9 (11). The sort
// is stable, so equal scores keep their previous order.
void CrosswordGen::Order(std::vector<FieldGrid>& grids, SortBy by) {
  if (by == SortBy::maxIntersections)
    std::stable_sort(grids.begin(), grids.end(),
                     [](const FieldGrid& a, const FieldGrid& b) { return a.intersecions > b.intersecions; });
  else
    std::stable_sort(grids.begin(), grids.end(), [](const FieldGrid& a, const FieldGrid& b) {
      return a.bounds.width + a.bounds.height < b.bounds.width + b.bounds.height;
    });
}

void CrosswordGen::EndRun() {
  cross_.sortedCount = static_cast<int>(found_.size());
  if (found_.empty()) {
    Info("Not found...");
    cross_.sorted.clear();
    cross_.InitGrid();
  } else {
    cross_.sorted = std::move(found_);
    Order(cross_.sorted, sortBy);
    cross_.currentSortedIndex = 0;
    SetFGrid();
  }
  found_.clear();
  Info("Stop generating " + std::to_string(iteration));
  generating = false;
}

// Copies the layout at currentSortedIndex into the working grid; a new index takes effect there
// only through this call.
void CrosswordGen::SetFGrid() {
  if (cross_.sorted.empty()) return;
  const FieldGrid& g = cross_.sorted[static_cast<size_t>(cross_.currentSortedIndex)];
  cross_.grid = g.grid;
  cross_.placedWords = g.words;
  Info("size (" + Num(g.bounds.width) + ", " + Num(g.bounds.height) +
       ") intersections: " + std::to_string(g.intersecions));
  Info("words >" + std::to_string(g.words.size()) + " anagramms >" + std::to_string(anagrammsList.size()));
}

void CrosswordGen::NextSorted() {
  if (cross_.sorted.empty()) return;
  cross_.currentSortedIndex =
      std::clamp(cross_.currentSortedIndex + 1, 0, static_cast<int>(cross_.sorted.size()) - 1);
  SetFGrid();
}

void CrosswordGen::PrevSorted() {
  if (cross_.sorted.empty()) return;
  cross_.currentSortedIndex =
      std::clamp(cross_.currentSortedIndex - 1, 0, static_cast<int>(cross_.sorted.size()) - 1);
  SetFGrid();
}

// The old index would point at a different layout after sorting, so browsing restarts at the
// first.
void CrosswordGen::ReSorted() {
  Order(cross_.sorted, sortBy);
  cross_.currentSortedIndex = 0;
  SetFGrid();
}

bool CrosswordGen::Export() {
  if (cross_.sorted.empty()) {
    engine::Log::Error("No layout to export");
    return false;
  }
  return FileSaver::SaveAppend(fileSaveName, ToJson(ExportRecord()));
}

}  // namespace tg::tools
