// The developers' loaders, the older generator and the HTML extractors: each command run on the small
// fixtures of data/dev against its expected output, the rules of each tool on the cases that show them,
// and the refusals of bad arguments and unreadable inputs.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "engine/random/random.h"
#include "engine/text/strings.h"
#include "tools/crossword_gen.h"
#include "tools/html_dict_readers.h"
#include "tools/level_checks.h"
#include "tools/tool_commands.h"
#include "tools/words_loader.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

std::string Data(const std::string& name) {
  return SourcePath("tests/tools/data/dev/" + name);
}

// The base class ToolsTest supplies `world`, whose data folder is the parent of `out`. The folder
// itself is not created here: it appears only when a command writes something, which is what lets
// the refusal test check that it does not exist.
class DevToolsTest : public ToolsTest {
 protected:
  std::string out = world.dataDir() + "/out";
  // Runs the command with --out and --quiet; its standard output goes to `printed`.
  int Run(std::vector<std::string> args) {
    // `args` is a copy, so the options added here never reach the caller's list.
    // EachExportAppendsOneRecord passes one vector twice and relies on that.
    args.insert(args.end(), {"--out", out, "--quiet"});
    std::ostringstream captured;
    // The command prints straight to std::cout, so its buffer is swapped for the length of the
    // call. It must be put back before `captured` goes out of scope, or std::cout would keep
    // pointing at a destroyed buffer.
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    int code = RunToolCommand(args);
    std::cout.rdbuf(previous);
    printed = captured.str();
    return code;
  }
  std::string printed;
};

TEST_F(DevToolsTest, EachCommandGivesItsExpectedOutput) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;  // a file of data/dev
    std::string file;      // the output file compared; empty: what the command printed
  } cases[] = {
      {{"CrosswordGen", "--groups", Data("groups.txt"), "--group", "Столб", "--seed", "3",
        "--search-iterations", "40", "--grid", "8", "--layout", "0", "--layout", "1", "--file", "older.txt"},
       "expected_crossword_gen.txt",
       "older.txt"},
      {{"LoadWords", "--levels", Data("levels.txt"), "--order", Data("order.txt"), "--position", "7"},
       "expected_load_position.txt",
       ""},
      {{"LoadWords", "--levels", Data("levels.txt"), "--word", " ЛАД "}, "expected_load_word.txt", ""},
      {{"OrderList", "--order", Data("order.txt"), "--next", "2"}, "expected_order_next.txt", ""},
      {{"LoadAnagramms", "--groups", Data("groups.txt"), "--group", "Кот"}, "expected_group.txt", ""},
      {{"LoadAnagramms", "--groups", Data("groups.txt")}, "expected_titles.txt", ""},
      {{"CrosswordLoader", "--levels", Data("levels.txt"), "--order", Data("order.txt")},
       "expected_viewer.txt",
       ""},
      {{"DictReaderComplete", "--text", Data("html_dump.txt"), "--filename", "complete", "--count", "3",
        "--exclude-vulgar"},
       "expected_complete.txt",
       "complete.txt"},
      {{"DictReaderRemovedSpansComplete", "--text", Data("html_dump.txt"), "--filename", "removed"},
       "expected_removed.txt",
       "removed.txt"},
      {{"SpanReader", "--example", Data("html_dump.txt")}, "expected_span_reader.txt", ""},
      {{"SpanRemover", "--example", Data("html_dump.txt")}, "expected_span_remover.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " -> " + c.expected);
    // The crossword generator appends to a file that already exists, and a file left by an earlier
    // case could pass for this one's output. Each case therefore starts without the folder.
    std::filesystem::remove_all(out);
    ASSERT_EQ(Run(c.args), 0);
    // The two fallback texts differ on purpose: if the output and the expected file are both
    // absent, the comparison still fails instead of matching two empty strings.
    std::string got = c.file.empty() ? printed : ReadTextFile(out + "/" + c.file).value_or("<none>");
    EXPECT_EQ(got, ReadTextFile(Data(c.expected)).value_or("<no expected file>"));
  }
}

// Exit code 2 stands for a request that cannot be carried out as written: an option missing or
// malformed, a value out of range, a file name that leaves the folder, or an input that cannot be
// read. A well-formed request that finds nothing gives 1 instead, as the missing-group test shows.
TEST_F(DevToolsTest, BadArgumentsAndUnreadableInputsExitWithTwo) {
  const std::vector<std::vector<std::string>> refused = {
      {"CrosswordGen", "--groups", Data("missing.txt"), "--group", "кот"},
      {"CrosswordGen", "--groups", Data("groups.txt"), "--file", "../escaped.txt"},
      {"CrosswordGen", "--groups", Data("groups.txt"), "--sort-by", "area"},
      {"CrosswordGen", "--groups", Data("groups.txt"), "--step", "sideways"},
      {"CrosswordGen", "--groups", Data("groups.txt"), "--layout", "1x"},
      {"CrosswordGen", "--groups", Data("groups.txt"), "--grid", "2"},
      {"LoadWords", "--levels", Data("levels.txt")},
      {"LoadWords", "--levels", Data("levels.txt"), "--position", "1"},
      {"LoadWords", "--levels", Data("levels.txt"), "--order", Data("order.txt"), "--position", "-2"},
      {"OrderList", "--order", Data("order.txt")},
      {"OrderList", "--assets", Data("nowhere"), "--position", "0"},
      {"LoadAnagramms"},
      {"CrosswordLoader", "--levels", Data("levels.txt")},
      {"DictReaderComplete", "--text", Data("html_dump.txt")},
      {"DictReaderComplete", "--text", Data("html_dump.txt"), "--filename", "a/b"},
      {"DictReaderRemovedSpansComplete", "--text", Data("missing.txt"), "--filename", "x"},
      {"SpanReader", "--example", Data("missing.txt")},
      {"SpanRemover", "stray"},
  };
  // The cases share one output folder and nothing clears it between them, so the single check
  // after the loop covers them all.
  for (const std::vector<std::string>& args : refused) {
    SCOPED_TRACE(args.back());
    EXPECT_EQ(Run(args), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing was written";
}

// A group the list does not hold is reported, and no run starts.
TEST_F(DevToolsTest, TheOlderGeneratorReportsAMissingGroupAndGeneratesNothing) {
  EXPECT_EQ(Run({"CrosswordGen", "--groups", Data("groups.txt"), "--group", "лось", "--file", "x.txt"}), 1);
  EXPECT_TRUE(world.Logged("No anagram group \"лось\" in the group list: nothing to generate"));
  EXPECT_FALSE(world.Logged("Start generating"));
  EXPECT_FALSE(std::filesystem::exists(out + "/x.txt"));
  // The plain group lookup answers a missing title with the same code 1 as the generator, so a
  // script can tell "not found" from "badly called" for both commands.
  EXPECT_EQ(Run({"LoadAnagramms", "--groups", Data("groups.txt"), "--group", "лось"}), 1);
}

TEST_F(DevToolsTest, EachExportAppendsOneRecord) {
  std::vector<std::string> args = {"CrosswordGen", "--groups", Data("groups.txt"),    "--group", "весна",
                                   "--seed",       "1",        "--search-iterations", "30",      "--file",
                                   "twice.txt"};
  ASSERT_EQ(Run(args), 0);
  ASSERT_EQ(Run(args), 0);
  std::string text = ReadTextFile(out + "/twice.txt").value();
  // A carriage return stands between records, with none at the end, so two runs that append to one
  // file split into exactly two parts.
  std::vector<std::string> records = engine::Split(text, '\r');
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], records[1]) << "the same seed lays the same group out";
  std::optional<PlayerWordsData> level = ParseLevel(records[0]);
  ASSERT_TRUE(level);
  // CheckBoard returns a list of complaints; an empty list means the board is sound. Comparing
  // with an empty vector rather than testing empty() makes a failure print the complaints.
  EXPECT_EQ(CheckBoard(*level), std::vector<std::string>{});
  EXPECT_EQ(level->words.size(), 5u);
}

TEST(WordsLoader, TheOrderListAnswersByPositionAndId) {
  WordsLoader l;
  // The empty entry is skipped, not counted: the ids are "5" at 0, "2" at 1 and "9" at 2. Position
  // 3 is therefore already past the end and GetRealID answers "0".
  l.orderTextAsset = "5,2,,9";
  EXPECT_EQ(l.GetRealID(1), "2");
  EXPECT_EQ(l.GetRealID(3), "0");
  EXPECT_EQ(l.GetOrderID("9"), 2);
  // An unknown id gives position 0, the same answer as the first id "5", so a caller cannot tell
  // the two apart from the result alone. GetNear is different: it hands an unknown id back
  // unchanged.
  EXPECT_EQ(l.GetOrderID("77"), 0);
  EXPECT_EQ(l.GetNear("2", true), "9");
  EXPECT_EQ(l.GetNear("2", false), "5");
  EXPECT_EQ(l.GetNear("9", true), "9") << "the last id has no next";
  EXPECT_EQ(l.GetNear("5", false), "5") << "the first id has no previous";
  EXPECT_EQ(l.GetNear("77", true), "77");
}

TEST_F(DevToolsTest, LevelsAndGroupsAreReadAtEitherLineBreak) {
  WordsLoader l;
  l.wordsTextAsset = ReadTextFile(Data("levels.txt")).value();
  l.orderTextAsset = "5,2,,9";
  // Five records are loaded, so position 7 lies past them and wraps to position 0, whose id in the
  // order list is "5". A negative position is not wrapped but refused with nullopt.
  ASSERT_TRUE(l.LoadWords(7));
  EXPECT_EQ(l.loadedGroups, 5);
  EXPECT_TRUE(world.Logged("realID:5")) << "a position past the records is position 0";
  EXPECT_EQ(l.LoadWords(-2), std::nullopt);
  l.anagrammsTextAsset = ReadTextFile(Data("groups.txt")).value();
  l.LoadTitleWords();
  EXPECT_EQ(l.titleWords, (std::vector<std::string>{"кот", "столб", "весна"}));
  // The lookup ignores the leading blank and the case, so " Кот" finds the title "кот". The words
  // come back in upper case although the titles are kept in lower case.
  l.loadAnagramm = " Кот";
  EXPECT_EQ(l.LoadAnagramms(), (std::vector<std::string>{"КОТ", "ТОК", "ОКТ"}));
  EXPECT_TRUE(world.Logged("КОТ,ТОК,ОКТ,"));
}

TEST(CrosswordLoader, BoundsSpanTheColumnsAndRowsOfACrossedLevel) {
  // "роза" covers columns 3..6 in row 4 and "лазер" rows 2..6 in column 5, crossing on "з" at
  // (5,4). Width is 6 - 3 + 1 = 4 and height 6 - 2 + 1 = 5: these bounds count cells, whereas
  // GenCross::CalcGridBounds gives last minus first, one less each way.
  CrosswordLoader::Bounds b = CrosswordLoader::CalcBounds(
      {Word("роза", 3, 4, Direction::horizontal), Word("лазер", 5, 2, Direction::vertical)});
  EXPECT_EQ(b.width, 4);
  EXPECT_EQ(b.height, 5);
  EXPECT_EQ(b.xMin, 3);
  EXPECT_EQ(b.yMin, 2);
}

TEST_F(DevToolsTest, TheViewerStepsWithinTheOrderAndReportsAWordOutsideItsGrid) {
  WordsLoader l;
  l.wordsTextAsset = ReadTextFile(Data("levels.txt")).value();
  l.orderTextAsset = "5,2,,9";
  CrosswordLoader v;
  // The viewer keeps a plain pointer to the loader, so the loader has to outlive it; declaring `l`
  // first ensures that.
  v.loader = &l;
  ASSERT_TRUE(v.Load());
  EXPECT_EQ(v.wordsList[0].wordPosition.x, 0);
  EXPECT_EQ(v.wordsList[0].wordPosition.y, 2);
  v.PrevButton();
  EXPECT_EQ(v.currentID, 0);
  // Eight presses are more than the five records allow. The position stops at 5, one past the last
  // index 4, and the loader reads such a position as 0.
  for (int i = 0; i < 8; ++i) v.NextButton();
  EXPECT_EQ(v.currentID, 5) << "the number of records is the last position";
  EXPECT_EQ(v.maxWord, "лазер") << "which shows the easiest level again";
  // The text is swapped on the loader the viewer already points at, and the next Load picks it up.
  // The record's id is "5" because that is the id the order list holds at position 0.
  l.wordsTextAsset =
      "{\"id\":\"5\",\"words\":[{\"text\":\"кот\",\"wordPosition\":{\"x\":0,\"y\":0,\"direction\":1}}]}";
  v.currentID = 0;
  v.Load();
  EXPECT_TRUE(world.Logged("the word кот runs outside the level's grid"));
}

class CrosswordGenTest : public ToolsTest {
 protected:
  WordsLoader loader;
  CrosswordGen gen;
  void SetUp() override {
    // The list read here has the titles "кот", "столб" and "весна" at positions 0, 1 and 2, which
    // the button tests below count on.
    loader.anagrammsTextAsset = ReadTextFile(Data("groups.txt")).value();
    gen.loader = &loader;
  }
};

TEST_F(CrosswordGenTest, TheGroupButtonsStayWithinTheList) {
  loader.loadAnagramm = "столб";
  // Start turns the title in the loader into a position, here 1 for "столб". The buttons then move
  // that position within 0..2 and write the new title back to loader.loadAnagramm, so generator
  // and loader stay in step.
  gen.Start();
  EXPECT_EQ(gen.currentID, 1);
  gen.PrevButton();
  EXPECT_EQ(gen.titleWord, "кот");
  gen.PrevButton();
  EXPECT_EQ(gen.currentID, 0);
  gen.LastButton();
  gen.NextButton();
  EXPECT_EQ(gen.currentID, 2);
  EXPECT_EQ(loader.loadAnagramm, "весна");
}

TEST_F(CrosswordGenTest, ASecondGenButtonEndsTheRunWithWhatItFound) {
  engine::Random::InitState(5);
  loader.loadAnagramm = "столб";
  gen.Start();
  // GenButton is a toggle: the first press begins a run and each Step then makes one attempt. The
  // second press only asks for the end; the next Step returns false and closes the run, logging
  // the ten attempts made.
  ASSERT_TRUE(gen.GenButton());
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(gen.Step());
  gen.GenButton();
  EXPECT_FALSE(gen.Step());
  EXPECT_FALSE(gen.generating);
  EXPECT_TRUE(world.Logged("Stop generating 10"));
  EXPECT_FALSE(gen.layouts().empty());
  // An attempt adds at most one layout, so ten steps cannot leave more than ten.
  EXPECT_LE(gen.layouts().size(), 10u);
}

TEST(CrosswordGen, MinBoundsOrdersByWidthPlusHeightAndKeepsTies) {
  auto grid = [](float w, float h, int tag) {
    CrosswordGen::FieldGrid g;
    g.bounds.width = w;
    g.bounds.height = h;
    // The crossing count serves only as a tag here, to tell the grids apart after sorting.
    g.intersecions = tag;
    return g;
  };
  // The sums of width and height are 7, 6, 7 and 7, so grid 1 comes first and the tied grids 0, 2
  // and 3 keep their order. Sorting by area (6, 9, 12, 10) would put grid 0 in front instead.
  std::vector<CrosswordGen::FieldGrid> grids = {grid(6, 1, 0), grid(3, 3, 1), grid(4, 3, 2), grid(2, 5, 3)};
  CrosswordGen::Order(grids, CrosswordGen::SortBy::minBounds);
  std::vector<int> order;
  for (const auto& g : grids) order.push_back(g.intersecions);
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
}

// "кот" lies horizontally at (1,5); "ото" can cross it once from (2,3), (3,4) or (2,5).
TEST(CrosswordGen, AmongEqualCandidatesTheFirstInScanOrderIsTaken) {
  // With firstOfBestCount set the choice must not depend on the random state, so several seeds
  // have to give the same place. The scan goes by rows, and row 3 comes before rows 4 and 5.
  for (int seed = 0; seed < 5; ++seed) {
    engine::testing::World world;
    engine::Random::InitState(seed);
    GenCross cross;
    cross.firstOfBestCount = true;
    cross.InitGrid();
    cross.PlaceWord(U"кот", 1, 5, Direction::horizontal);
    EXPECT_EQ(cross.SearchBestPlaceForWord(U"ото", Direction::vertical), 1);
    EXPECT_EQ(cross.placedWords.back().wordPosition.x, 2) << "the first row scanned";
    EXPECT_EQ(cross.placedWords.back().wordPosition.y, 3);
  }
}

TEST(HtmlDict, TheSpanRulesOnTheirCases) {
  SpanReader reader;
  // A dump line holds the word in quotes, then its HTML with the inner quotes escaped. The
  // part-of-speech span is what makes it a noun: the same definition without that span yields an
  // empty string.
  const std::string line =
      "\"axe\": \"<span class=\\\"gp tg_pos\\\">noun </span><span class=\\\"df\\\">a "
      "tool.</span>\"";
  EXPECT_EQ(reader.GetFullWordDefinition(line), "axe: a tool.");
  EXPECT_EQ(reader.GetFullWordDefinition("\"axe\": \"<span class=\\\"df\\\">a tool.</span>\""), "");
  EXPECT_EQ(HtmlDict::GetWord("no quote"), "");
  EXPECT_EQ(HtmlDict::GetWord("\"one"), "");
  // The tag "<b>" is removed whole, while the lone "<" loses only itself and the "d" after it
  // stays.
  EXPECT_EQ(SpanRemover::RemoveSpan("a<b>c<d"), "acd") << "a \"<\" without \">\" is a tag of itself";
  SpanRemover remover;
  // Every pronunciation span loses its text in one pass, however many there are.
  std::string many;
  for (int i = 0; i < 5; ++i) many += "<span class=\\\"ph\\\">x" + std::to_string(i) + "</span>y";
  // RemoveSpanValue takes away the text inside the spans and RemoveSpan then strips the tags left
  // over, so only the five "y" between them remain.
  EXPECT_EQ(SpanRemover::RemoveSpan(remover.RemoveSpanValue(many)), "yyyyy");
  // The heading and the number are dropped and only the first sense is kept, so "second." does not
  // appear.
  EXPECT_EQ(SpanRemover::CleanText("NOUN\n1) first sense.\n\n2) second.\n"), "first sense.");
  // After the round trip the abbreviations have their dots again, while "&amp;" stays decoded as
  // "&".
  EXPECT_EQ(SpanRemover::ReturnETC(SpanRemover::ReplaceETC("tools etc. &amp; e.g. i.e.")),
            "tools etc. & e.g. i.e.");
}

}  // namespace
}  // namespace tg::tools::testing
