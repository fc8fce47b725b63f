// The board's rules on plain objects: where the words go, which cells open, which words their letters
// complete and what a hint can open.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "crossword/cross_board.h"

namespace tg {
namespace {

// TOT across, TO and TE down from its ends; (1, 1) is no cell:
//   T O T
//   O   E
// Given in file coordinates from (4, 2).
const std::vector<Word> kLevel = {Word("TOT", 4, 2, Direction::horizontal),
                                  Word("TO", 4, 2, Direction::vertical),
                                  Word("TE", 6, 2, Direction::vertical)};

CrossBoard Load(const std::set<std::string>& found = {}, const std::vector<Word>& words = kLevel) {
  CrossBoard board;
  board.Load(words, [&](const std::string& text) { return found.count(text) > 0; });
  return board;
}

// Row by row: an open cell's letter, '.' for a closed cell, ' ' where no word passes.
std::vector<std::string> Picture(const CrossBoard& board) {
  std::vector<std::string> rows;
  for (int y = 0; y < board.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < board.Width(); ++x) {
      const CrossBoard::Cell* cell = board.CellAt({x, y});
      rows.back() += !cell ? " " : cell->open ? cell->letter : ".";
    }
  }
  return rows;
}

std::vector<std::string> Texts(const std::vector<Word>& words) {
  std::vector<std::string> texts;
  for (const Word& w : words) texts.push_back(w.text);
  return texts;
}

TEST(CrossBoard, PlacesTheWordsFromTheTopLeftCell) {
  const CrossBoard board = Load();
  EXPECT_EQ(board.Width(), 3);
  EXPECT_EQ(board.Height(), 2);
  EXPECT_EQ(Picture(board), (std::vector<std::string>{"...", ". ."}));
  EXPECT_EQ(board.CellAt({2, 1})->letter, "E");
  EXPECT_EQ(board.CellAt({1, 1}), nullptr);
  EXPECT_EQ(board.CellAt({3, 0}), nullptr);
  ASSERT_EQ(Texts(board.RemainingWords()), (std::vector<std::string>{"TOT", "TO", "TE"}));
  const WordPosition& te = board.RemainingWords()[2].wordPosition;
  EXPECT_EQ(Coords(te.x, te.y), Coords(2, 0));
  EXPECT_EQ(CrossBoard::WordCells(board.RemainingWords()[2]), (std::vector<Coords>{{2, 0}, {2, 1}}));
  EXPECT_TRUE(board.FoundWords().empty());
}

TEST(CrossBoard, WordsFoundAtLoadingOpenTheirCellsAndWriteTheirLetters) {
  // TO comes after TOT, which wrote the crossing cell closed.
  const CrossBoard found = Load({"TO"});
  EXPECT_EQ(Picture(found), (std::vector<std::string>{"T..", "O ."}));
  EXPECT_EQ(Texts(found.FoundWords()), std::vector<std::string>{"TO"});
  EXPECT_EQ(Texts(found.RemainingWords()), (std::vector<std::string>{"TOT", "TE"}));

  // Words that disagree where they cross: the first one's letter, unless a found one writes its own.
  const std::vector<Word> clash = {Word("CAT", 0, 0, Direction::horizontal),
                                   Word("XY", 1, 0, Direction::vertical)};
  EXPECT_EQ(Load({}, clash).CellAt({1, 0})->letter, "A");
  EXPECT_EQ(Load({"XY"}, clash).CellAt({1, 0})->letter, "X");
  EXPECT_EQ(Load({"CAT", "XY"}, clash).CellAt({1, 0})->letter, "X");
}

TEST(CrossBoard, OpenedLettersCompleteTheWordsThatCrossThem) {
  struct Case {
    const char* name;
    std::function<void(CrossBoard&)> open;
    std::vector<std::string> picture;
    std::vector<std::string> complete;  // the remaining words whose letters are all open
  };
  const Case cases[] = {
      {"nothing", [](CrossBoard&) {}, {"...", ". ."}, {}},
      {"a found word opens its cells", [](CrossBoard& b) { b.MarkFound("TOT"); }, {"TOT", ". ."}, {}},
      {"one cell completes a crossing word",
       [](CrossBoard& b) {
         b.MarkFound("TOT");
         b.SetOpen({0, 1}, true);
       },
       {"TOT", "O ."},
       {"TO"}},
      {"every cell of a letter", [](CrossBoard& b) { b.OpenAll("T"); }, {"T.T", ". ."}, {}},
      {"letters alone complete words, the last remaining word first",
       [](CrossBoard& b) {
         b.OpenAll("T");
         b.OpenAll("O");
         b.SetOpen({2, 1}, true);
       },
       {"TOT", "O E"},
       {"TE", "TO", "TOT"}},
      {"found words are not completed again",
       [](CrossBoard& b) {
         b.MarkFound("TOT");
         b.MarkFound("TO");
         b.SetOpen({2, 1}, true);
       },
       {"TOT", "O E"},
       {"TE"}},
      {"no cell, nothing to open",
       [](CrossBoard& b) {
         b.SetOpen({1, 1}, true);
         b.SetOpen({7, 7}, true);
         b.OpenAll("X");
       },
       {"...", ". ."},
       {}},
      // The scene's cells: a found word's letters may still be on their way.
      {"exactly the cells given are open",
       [](CrossBoard& b) {
         b.MarkFound("TOT");
         b.SetOpenCells({{0, 0}, {0, 1}, {1, 1}});
       },
       {"T..", "O ."},
       {"TO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrossBoard board = Load();
    c.open(board);
    EXPECT_EQ(Picture(board), c.picture);
    EXPECT_EQ(Texts(board.CompleteWords()), c.complete);
  }
}

TEST(CrossBoard, FindingAWordTakesTheFirstRemainingOneOfItsText) {
  CrossBoard board = Load();
  EXPECT_TRUE(board.MarkFound("TE"));
  EXPECT_FALSE(board.MarkFound("TE"));
  EXPECT_FALSE(board.MarkFound("te"));  // texts match as placed
  EXPECT_NE(board.FindFound("TE"), nullptr);
  EXPECT_EQ(board.FindRemaining("TE"), nullptr);
  EXPECT_EQ(board.FindFound("TOT"), nullptr);
  EXPECT_EQ(Texts(board.RemainingWords()), (std::vector<std::string>{"TOT", "TO"}));
}

TEST(CrossBoard, HintsOpenClosedCellsRowByRowAndRemainingWords) {
  CrossBoard board = Load({"TE"});
  EXPECT_EQ(board.ClosedCells(), (std::vector<Coords>{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(board.ClosedCells("O"), (std::vector<Coords>{{1, 0}, {0, 1}}));
  EXPECT_EQ(board.ClosedCells("T"), (std::vector<Coords>{{0, 0}}));  // (2, 0) is open
  EXPECT_TRUE(board.ClosedCells("E").empty());
  EXPECT_EQ(Texts(board.RemainingWords()), (std::vector<std::string>{"TOT", "TO"}));

  board.OpenAll("O");
  board.SetOpen({0, 0}, true);
  EXPECT_TRUE(board.ClosedCells().empty());
}

}  // namespace
}  // namespace tg
