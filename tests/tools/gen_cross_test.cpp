/*
 * Checks the crossword builder from single cells up to whole generated boards. The early tests
 * place words by hand and ask whether a further word may go somewhere; the middle ones fix the
 * measures and orderings by which layouts are ranked; the last ones run complete searches, browse
 * the results and export them. A hand-built board needs InitGrid before the first word, which the
 * fixture's SetUp does. Searches whose layouts matter seed the global random state first, because
 * their outcome depends on it.
 */
#include "tools/gen_cross.h"

#include <gtest/gtest.h>

#include "engine/random/random.h"
#include "engine/text/utf8.h"
#include "tools/level_checks.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

using D = Direction;

class GenCrossTest : public ToolsTest {
 protected:
  GenCross cross;
  void SetUp() override { cross.InitGrid(); }
  void Place(const char* word, int x, int y, D d) { cross.PlaceWord(engine::Utf8ToU32(word), x, y, d); }
  // The result has three meanings: nullopt for a forbidden place, 0 for an allowed one that
  // touches no word, and a positive number for the letters shared with words on the grid. Testing
  // it only for "has value" would let a detached word through.
  std::optional<int> Eval(const char* word, int x, int y, D d) {
    return cross.EvaluateCandidate(engine::Utf8ToU32(word), x, y, d);
  }
};

// "кот" lies horizontally over (2,5)..(4,5); (1,5) and (5,5) are locked.
TEST_F(GenCrossTest, CandidateRulesAcceptOnlyCleanCrossings) {
  Place("кот", 2, 5, D::horizontal);
  // "кот" puts "к", "о" and "т" in columns 2, 3 and 4 of row 5. "сом" from (3,4) has its "о" in
  // row 5 and fits, while "сук" brings "у" there. "ум" would write "м" on the locked cell (1,5).
  // "ад" from (2,3) ends in row 4, right above "к", and "ад" from (4,6) begins right below "т";
  // either would read as part of a longer run.
  struct Case {
    const char* name;
    const char* word;
    int x, y;
    D d;
    std::optional<int> crossings;
  } cases[] = {
      {"crosses the shared letter", "сом", 3, 4, D::vertical, 1},
      {"runs alongside the word", "ток", 2, 6, D::horizontal, std::nullopt},
      {"crosses a different letter", "сук", 3, 4, D::vertical, std::nullopt},
      {"letter on a locked cell", "ум", 0, 5, D::horizontal, std::nullopt},
      {"cell after the word holds a letter", "ад", 2, 3, D::vertical, std::nullopt},
      {"cell before the word holds a letter", "ад", 4, 6, D::vertical, std::nullopt},
      {"touches nothing", "сад", 6, 0, D::horizontal, 0},
      {"runs off the grid", "сом", 9, 4, D::horizontal, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.word, c.x, c.y, c.d), c.crossings) << c.name;
}

TEST_F(GenCrossTest, CrossingNextToAnotherCrossingIsRejected) {
  Place("кот", 2, 5, D::horizontal);
  Place("сом", 3, 4, D::vertical);
  // The "т" of "эта" would match the one at (4,5), but column 4 runs beside "сом" in column 3, so
  // "э" would stand next to "с" and form a run that is no word. A matching letter alone is not
  // enough.
  EXPECT_EQ(Eval("эта", 4, 4, D::vertical), std::nullopt);
}

TEST_F(GenCrossTest, ACrossingCellNeedsEmptyDiagonals) {
  EXPECT_TRUE(cross.CheckValidCorners(4, 5));
  // Cells are addressed as grid[x][y]. (5,6) is a diagonal neighbour of (4,5), and a locked cell
  // there counts against the crossing although it holds no letter.
  cross.grid[5][6].state = GenCross::CellState::locked;
  EXPECT_FALSE(cross.CheckValidCorners(4, 5));
  EXPECT_TRUE(cross.CheckValidCorners(0, 0));  // corners outside the grid do not count
}

// The word covers columns 0..2, so only the cell after it, (3,5), can be locked. These locks keep
// a later word from being attached to either end of this one.
TEST_F(GenCrossTest, PlaceWordLocksTheCellsBeforeAndAfter) {
  Place("кот", 0, 5, D::horizontal);  // no cell before: it lies outside the grid
  EXPECT_EQ(cross.grid[3][5].state, GenCross::CellState::locked);
  EXPECT_EQ(cross.grid[1][5].state, GenCross::CellState::filled);
  ASSERT_EQ(cross.placedWords.size(), 1u);
  EXPECT_EQ(cross.placedWords[0].text, "кот");
}

TEST_F(GenCrossTest, MeasuresOfTheWorkedExamples) {
  Place("абвгде", 2, 5, D::horizontal);  // columns 2..7
  Place("жзигк", 5, 3, D::vertical);     // rows 3..7, crossing "г" at (5,5)
  // The bounds are last minus first, not a number of cells: columns 2..7 give 5 and rows 3..7 give
  // 4. Code that sizes a board from them has to add one.
  GenCross::Bounds b = GenCross::CalcGridBounds(cross.grid);
  EXPECT_EQ(b.width, 5);
  EXPECT_EQ(b.height, 4);
  EXPECT_EQ(GenCross::CalculateIntersections(cross.grid), 1);

  // A six-letter word crossed by a four- and a five-letter word: 2² × 6 + 1² × 4 + 1² × 5.
  std::vector<Word> words = {Word("абвгде", 2, 5, D::horizontal), Word("жзиб", 3, 2, D::vertical),
                             Word("клмнд", 6, 1, D::vertical)};
  // The factor comes from the words' positions alone, without a grid. The crossings are at (3,5)
  // on "б" and (6,5) on "д", so the long word counts two and the others one each: 24 + 4 + 5 = 33.
  EXPECT_EQ(GenCross::CalcIntersectionFactor(words), 33);
}

TEST_F(GenCrossTest, ScoringModesOrderTheWorkedLayouts) {
  // Layout a has more crossings, 2 against 1, and b the smaller bounds, 3 + 3 = 6 against 5 + 4 =
  // 9. The two simple modes must therefore disagree, which shows that each uses its own key.
  GenCross::FieldGrid a, b;
  a.bounds = {0, 0, 5, 4};
  a.intersecions = 2;
  a.intersectionsFactor = 10;
  b.bounds = {0, 0, 3, 3};
  b.intersecions = 1;
  b.intersectionsFactor = 4;
  // The combined score is computed by hand here because the layouts do not come from a search;
  // GetMultFactor needs it filled in. The higher value wins, so -2 puts b before -4.
  a.multFactor = cross.CalcMultFactor(a.intersecions, a.bounds, a.intersectionsFactor);
  b.multFactor = cross.CalcMultFactor(b.intersecions, b.bounds, b.intersectionsFactor);
  EXPECT_FLOAT_EQ(a.multFactor, -4);
  EXPECT_FLOAT_EQ(b.multFactor, -2);
  a.words = {Word("a", 0, 0, D::horizontal)};
  b.words = {Word("b", 0, 0, D::horizontal)};
  std::vector<GenCross::FieldGrid> layouts = {a, b};
  // Each layout carries a single one-letter word that serves as its name, so the checks can tell
  // which one was returned.
  auto first = [](const GenCross::FieldGrid* g) { return g->words[0].text; };
  EXPECT_EQ(first(cross.GetMaxIntersections(layouts)), "a");
  EXPECT_EQ(first(cross.GetMinBounds(layouts)), "b");
  EXPECT_EQ(first(cross.GetMinBoundsMaxIntersections(layouts)), "b");
  EXPECT_EQ(first(cross.GetMaxIntersectionsFactor(layouts)), "b");
  EXPECT_EQ(first(cross.GetMultFactor(layouts)), "b");
  // Equal keys keep the order found.
  std::vector<GenCross::FieldGrid> same = {b, b};
  same[1].words = {Word("c", 0, 0, D::horizontal)};
  EXPECT_EQ(first(cross.GetMinBounds(same)), "b");
}

TEST_F(GenCrossTest, MiddlePositionCentresTheFirstWord) {
  GenCross::Intersection h = cross.GetMiddlePos(10, 10, U"абвгде", D::horizontal);
  GenCross::Intersection v = cross.GetMiddlePos(10, 10, U"абвгде", D::vertical);
  EXPECT_EQ(std::make_pair(h.x, h.y), std::make_pair(2, 5));
  EXPECT_EQ(std::make_pair(v.x, v.y), std::make_pair(5, 2));
}

TEST_F(GenCrossTest, FirstWordLongerThanTheGridGivesNoLayoutInsteadOfWritingOutside) {
  cross.gridSizeX = cross.gridSizeY = 4;
  cross.anagrammsList = {U"абвгде", U"где"};
  EXPECT_FALSE(cross.Generate(100).has_value());
  EXPECT_TRUE(world.Logged("does not fit the grid"));
  // Every attempt meets the same misfit, so one log line per attempt would bury the rest of the
  // log. The line is written once and the counter keeps the total.
  for (int attempt = 0; attempt < 50; ++attempt) cross.Generate(100);
  size_t lines = 0;
  for (const engine::LogEntry& e : engine::Log::Recent()) lines += e.text.find("does not fit") != std::string::npos;
  EXPECT_EQ(lines, 1u) << "a failing attempt is logged once";
  EXPECT_GT(cross.firstWordMisfits, 1) << "and counted";
}

TEST_F(GenCrossTest, WordsWithoutACommonLetterFindNoLayout) {
  // No place can ever be found for these words, so a small number of iterations is enough and
  // keeps the test short.
  cross.searchIterations = 20;
  EXPECT_FALSE(cross.Generate(std::vector<std::string>{"кот", "лес"}));
  EXPECT_TRUE(world.Logged("Not found..."));
  EXPECT_EQ(cross.sortedCount, 0);
}

// The word fits the grid, so it is not a misfit that ends the search: without a second word to
// cross there is no layout to offer.
TEST_F(GenCrossTest, SingleWordYieldsNoLayout) {
  cross.anagrammsList = {U"кот"};
  EXPECT_FALSE(cross.Generate(100).has_value());
}

// Every layout found is a sound board: one connected crossword whose letter runs are its words.
TEST_F(GenCrossTest, LayoutsAreSoundBoardsForManySeeds) {
  std::vector<std::string> words = {"сорока", "роса", "коса", "оса", "сок", "рок", "кора"};
  for (int seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    // This object never calls InitGrid itself, so Generate has to prepare the grid from nothing. A
    // fresh one for each seed keeps layouts from carrying over.
    GenCross c;
    c.sortBy = GenCross::SortBy::minBoundsMaxIntersections;
    ASSERT_TRUE(c.Generate(words)) << seed;
    PlayerWordsData level = c.ExportRecord();
    // A layout that leaves out some of the words must not be offered, so the exported level has
    // all seven.
    EXPECT_EQ(level.words.size(), words.size());
    EXPECT_EQ(CheckBoard(level), std::vector<std::string>{}) << ToJson(level);
    // The export lists the words from longest to shortest, measured in letters and not in bytes;
    // equal lengths may stand in either order.
    for (size_t i = 1; i < level.words.size(); ++i)
      EXPECT_GE(engine::Utf8Length(level.words[i - 1].text), engine::Utf8Length(level.words[i].text));
  }
}

TEST_F(GenCrossTest, BrowsingStaysWithinTheLayouts) {
  engine::Random::InitState(3);
  ASSERT_TRUE(cross.Generate(std::vector<std::string>{"сорока", "роса", "коса"}));
  cross.PrevSorted();
  EXPECT_EQ(cross.currentSortedIndex, 0);
  // Ten steps from index 0 reach at most index 10, so the check holds only if this seed yields no
  // more than eleven layouts. Changing the seed or the default search settings may call for a
  // longer loop.
  for (int i = 0; i < 10; ++i) cross.NextSorted();
  EXPECT_EQ(cross.currentSortedIndex, cross.sortedCount - 1);
}

TEST_F(GenCrossTest, TwoExportsAreTwoRecordsSeparatedByOneCarriageReturn) {
  engine::Random::InitState(5);
  cross.fileSaveName = "gen.txt";
  ASSERT_TRUE(cross.Generate(std::vector<std::string>{"сорока", "роса", "коса"}));
  ASSERT_TRUE(cross.Export());
  // Moving on before the second export is allowed even when there is just one layout, since the
  // index then stays put. The file gets two records in either case.
  cross.NextSorted();
  ASSERT_TRUE(cross.Export());
  std::string text = Out("gen.txt").value();
  // Exactly one separator also means that the records themselves contain no carriage return;
  // otherwise reading them back by splitting would break them apart.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
  EXPECT_NE(text.back(), '\r');
  EXPECT_EQ(ParseLevels(Asset(text), "\r").size(), 2u);
}

}  // namespace
}  // namespace tg::tools::testing
