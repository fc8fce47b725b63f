/*
 * Exercises the tools that read, convert, sort, inspect, check and join files of crossword level
 * records. Boards are built in memory, turned into text with ToJson, wrapped as a TextAsset and
 * given to a tool; results come back as return values, as SavedTXT files read with Out, or as
 * lines in the captured log. The fixture tests share the output folder and log of their World for
 * the length of one test, so a second run inside a test sees the files left by the first. Record
 * format, scoring helper and checkers are tested without that fixture.
 */
#include "tools/level_file_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/level_checks.h"
#include "tools/level_join.h"
#include "tools/level_record.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

using D = Direction;

// Only the board size and the words are set; the other members stay at their defaults, which the
// exact JSON comparison below relies on.
PlayerWordsData Level(std::vector<Word> words) {
  PlayerWordsData d;
  d.sizeX = d.sizeY = 10;
  d.words = std::move(words);
  return d;
}

// кот over (0,0)..(2,0), ток down from (2,0): they share "т".
PlayerWordsData KotTok() {
  return Level({Word("кот", 0, 0, D::horizontal), Word("ток", 2, 0, D::vertical)});
}

TEST(LevelRecord, WritesTheKeysInOrderAndReadsMissingKeysAsDefaults) {
  PlayerWordsData d = KotTok();
  // The whole text is compared, so key order, spacing and the direction codes (0 horizontal, 1
  // vertical) are all part of the format. Adding a member to the record means changing this
  // string.
  EXPECT_EQ(ToJson(d),
            "{\"id\":\"\",\"sizeX\":10,\"sizeY\":10,\"aw\":0,\"al\":0,\"words\":[{\"text\":\"кот\","
            "\"wordPosition\":"
            "{\"x\":0,\"y\":0,\"direction\":0}},{\"text\":\"ток\",\"wordPosition\":{\"x\":2,\"y\":0,"
            "\"direction\":1}}],"
            "\"currentFoundExistWords\":[],\"noRandomInput\":false,\"lettersOrder\":\"\",\"timerWord\":\"\","
            "\"timerAmount\":0}");
  std::optional<PlayerWordsData> back = ParseLevel(ToJson(d));
  ASSERT_TRUE(back);
  // Comparing the JSON of both sides covers every key that ToJson writes, so a key that is written
  // but not read back shows up once its value differs from the default.
  EXPECT_EQ(ToJson(*back), ToJson(d));
  std::optional<PlayerWordsData> partial = ParseLevel("{\"words\":[{\"text\":\"кот\"}],\"unknown\":1}");
  ASSERT_TRUE(partial);
  // The word has no wordPosition at all and falls back to horizontal; the unknown key next to the
  // list does not make the record fail.
  EXPECT_EQ(partial->words[0].wordPosition.direction, D::horizontal);
  EXPECT_FALSE(partial->noRandomInput);
  // Members of the wrong type keep their defaults, as the game reads them; text that is not a JSON
  // object, or a record with nothing to play, is refused.
  std::optional<PlayerWordsData> wrong = ParseLevel("{\"sizeX\":\"ten\",\"words\":[{\"text\":\"кот\"}]}");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->sizeX, 0);
  // The last text is a valid object, but its words member is a number, so the list keeps its empty
  // default and there is nothing to play.
  for (const char* bad : {"not json", "[1]", "{\"words\":", "{\"sizeX\":\"ten\",\"words\":5}"})
    EXPECT_FALSE(ParseLevel(bad)) << bad;
}

// The two non-zero results are twice the letter count: 4 letters give 8 and 7 give 14. радио
// scores 0 although it ends in two vowels, so a vowel pair alone is not enough.
TEST(ReadOldCross, CountAAOfTheWorkedWords) {
  struct Case {
    const char32_t* word;
    int expected;
  } cases[] = {{U"аист", 8}, {U"пианино", 14}, {U"кот", 0}, {U"радио", 0}};
  for (const Case& c : cases) EXPECT_EQ(ReadOldCross::CountAA(c.word), c.expected);
}

class LevelFileToolsTest : public ToolsTest {};

TEST_F(LevelFileToolsTest, DifficultyOfTheWorkedRecord) {
  FreqWords f;
  // Line ends are mixed and the text closes with an empty line; neither may disturb the loaded
  // frequencies.
  f.Load(Asset("кот&x&10&1&2&3\r\nток&x&20&0&0&0\n\n"));
  ReadOldCross r;
  r.fwords = &f;
  EXPECT_FLOAT_EQ(r.Difficulty(KotTok()), 21.6f);
  // No frequency, or no shared cell: the end of the order.
  FreqWords none;
  r.fwords = &none;
  EXPECT_TRUE(std::isinf(r.Difficulty(KotTok())));
  r.fwords = &f;
  // The words lie in rows 0 and 2, so no cell belongs to both even though the frequencies are
  // known.
  EXPECT_TRUE(
      std::isinf(r.Difficulty(Level({Word("кот", 0, 0, D::horizontal), Word("ток", 0, 2, D::horizontal)}))));
  // The к at (0,0) counts once for each word: 4 + 3 = 7 letters, and dividing by 2.0 keeps the
  // half.
  EXPECT_EQ(
      ReadOldCross::CountLetters({Word("кошк", 0, 0, D::horizontal), Word("кот", 0, 0, D::vertical)}) / 2.0,
      3.5);
}

TEST_F(LevelFileToolsTest, FrequencyListReportsMalformedLinesWithFileAndLine) {
  FreqWords f;
  f.Load(Asset("кот&x&10\nпес&x\nлес&x&много\nкот&x&99\n", "freq.txt"));
  EXPECT_FLOAT_EQ(f.GetFreq("кот"), 10);  // the first entry
  EXPECT_EQ(f.GetFreq("пес"), 0);
  EXPECT_TRUE(world.Logged("freq.txt:2:"));
  EXPECT_TRUE(world.Logged("freq.txt:3:"));
}

TEST_F(LevelFileToolsTest, OldLevelsGetIdsAndAnOrderByDifficulty) {
  // Three records whose scores are 5-like, 2-like and 5-like: the same board with other frequencies.
  FreqWords f;
  f.Load(Asset("кот&x&10\nток&x&20\nкит&x&90\nтик&x&90\n"));
  PlayerWordsData hard = KotTok();
  PlayerWordsData easy = Level({Word("кит", 0, 0, D::horizontal), Word("тик", 2, 0, D::vertical)});
  // The separators differ and the last record has no line end, yet three records must come out.
  std::string file = ToJson(hard) + "\r\n" + ToJson(easy) + "\n" + ToJson(hard);
  ReadOldCross r;
  r.fwords = &f;
  // The entry with id 1 belongs to the record at index 1: its aw is copied and its l becomes al.
  ASSERT_TRUE(r.Start(Asset(file), Asset("{\"Data\":[{\"id\":\"1\",\"aw\":7,\"l\":9}]}")));
  // Records 0 and 2 are identical and so tie; they keep their file order behind the easier record
  // 1.
  EXPECT_EQ(Out("crosses_order_by_difficult.txt").value(), "1,0,2,");
  // Converted records stay in file order, separated by "\r"; only the order list is sorted.
  std::vector<PlayerWordsData> converted = ParseLevels(Asset(Out("crosses_newFormat.txt").value()), "\r");
  ASSERT_EQ(converted.size(), 3u);
  EXPECT_EQ(converted[1].id, "1");
  EXPECT_EQ(converted[1].aw, 7);
  EXPECT_EQ(converted[1].al, 9);
  // A second run appends: a second copy and a second order list after a "\r".
  ASSERT_TRUE(r.Start(Asset(file), Asset("")));
  EXPECT_EQ(Out("crosses_order_by_difficult.txt").value(), "1,0,2,\r1,0,2,");
}

TEST_F(LevelFileToolsTest, MalformedOldLevelIsReportedWithItsLineAndNothingIsWritten) {
  FreqWords f;
  ReadOldCross r;
  r.fwords = &f;
  EXPECT_FALSE(r.Start(Asset(ToJson(KotTok()) + "\n{broken\n", "old.txt"), Asset("")));
  EXPECT_TRUE(world.Logged("old.txt:2: not a level record"));
  EXPECT_FALSE(OutExists("crosses_newFormat.txt"));
}

TEST_F(LevelFileToolsTest, ResortByIdsWritesTheRecordsInThePositionOrder) {
  // Spaces around records and positions are dropped, and the trailing comma adds no position.
  // Position 2 picks C, then 0 picks A and 1 picks B.
  ASSERT_TRUE(ResortByIds(Asset("A\r B \rC"), Asset("2, 0,1,")));
  EXPECT_EQ(Out("SortedRus").value(), "C\nA\nB\n");
  EXPECT_TRUE(world.Logged("indexes.Count:3"));
  // A position outside the records is refused before anything is written.
  ASSERT_TRUE(FileSaver::Save("SortedRus", "old"));
  EXPECT_FALSE(ResortByIds(Asset("A\rB"), Asset("0,5", "ids.txt")));
  EXPECT_EQ(Out("SortedRus").value(), "old");
}

TEST_F(LevelFileToolsTest, InspectionsOfALevelFile) {
  PlayerWordsData two = Level({Word("кот", 0, 0, D::horizontal), Word("он", 1, 0, D::vertical)});
  // Unlike the conversion, these inspections step over an unreadable record and go on with the
  // next.
  std::string file = ToJson(KotTok()) + "\r" + "garbage" + "\r" + ToJson(two);
  // кот is in both levels but listed once, and the result is sorted: он, found last, comes before
  // ток.
  EXPECT_EQ(ReadJsonAndGetAllWords(Asset(file)), (std::vector<std::string>{"кот", "он", "ток"}));
  EXPECT_EQ(Out("rusCrossAllWords").value(), "кот\nон\nток\n");
  EXPECT_EQ(HowManyCrossesWith2LetterWords(Asset(file)), 1);
  EXPECT_EQ(Out("2LettersRus").value(), "2 кот 2\n");
  RusCrosswordCheck check;
  // The dictionary line ток has no colon and still counts as a known word, which leaves only он
  // unknown.
  check.Start(Asset(ToJson(KotTok()) + "\n" + ToJson(two)), Asset("кот:x\nтёк:y\nток\n"));
  EXPECT_EQ(check.unknownWordsList, (std::vector<std::string>{"он"}));
}

TEST(LevelChecks, BoardFaultsAreNamed) {
  struct Case {
    const char* name;
    PlayerWordsData level;
    const char* fragment;
  } cases[] = {
      {"letters disagree", Level({Word("кот", 0, 0, D::horizontal), Word("лес", 2, 0, D::vertical)}),
       "disagree"},
      {"not connected", Level({Word("кот", 0, 0, D::horizontal), Word("лес", 0, 4, D::horizontal)}),
       "not connected"},
      {"stray run", Level({Word("кот", 0, 0, D::horizontal), Word("ток", 0, 1, D::horizontal)}),
       "no board word"},
      {"one word", Level({Word("кот", 0, 0, D::horizontal)}), "fewer than two"},
      {"bad direction", Level({Word("кот", 0, 0, static_cast<D>(7)), Word("ток", 2, 0, D::vertical)}),
       "direction 7"},
  };
  for (const Case& c : cases) {
    // One board may break several rules, so it is enough that one of the problems contains the
    // fragment. In the stray run case, rows 0 and 1 touch and form columns such as кт that are not
    // among the words.
    std::vector<std::string> problems = CheckBoard(c.level);
    bool named = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.fragment) != std::string::npos; });
    EXPECT_TRUE(named) << c.name;
  }
  EXPECT_TRUE(CheckBoard(KotTok()).empty());
}

TEST(LevelChecks, FileChecksNameTheLine) {
  PlayerWordsData excluded = Level({Word("кот", 0, 0, D::horizontal), Word("тик", 2, 0, D::vertical)});
  PlayerWordsData yo = Level({Word("тёк", 0, 0, D::horizontal), Word("кот", 2, 0, D::vertical)});
  // This start lies 47 below the largest 32-bit int, so adding to it carelessly could overflow;
  // the record has to be refused while it is read.
  PlayerWordsData far = Level({Word("кот", 0, 0, D::horizontal), Word("ток", 2147483600, 0, D::vertical)});
  // The line numbers expected below follow this order: two equal records, the excluded word,
  // broken text, ё, the far start.
  std::string file = ToJson(KotTok()) + "\n" + ToJson(KotTok()) + "\n" + ToJson(excluded) + "\n{x\n" +
                     ToJson(yo) + "\n" + ToJson(far);
  LevelCheckOptions o;
  // The alphabet has no ё, so тёк is refused although the dictionary holds тек.
  o.alphabet = U"абвгдежзийклмнопрстуфхцчшщъыьэюя";
  o.minLevels = 10;
  // The exclusion list is in upper case and must still match тик.
  LevelCheckReport r =
      CheckLevels({"levels.txt", file}, {"dict", "кот:\nток:\nтик:\nтек:\n"}, {"ex", "ТИК\n"}, o);
  auto has = [&](const std::string& f) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(f) != std::string::npos; });
  };
  EXPECT_TRUE(has("levels.txt:2: the same base word кот"));
  EXPECT_TRUE(has("levels.txt:3: the word тик is on the exclusion list"));
  EXPECT_TRUE(has("levels.txt:4: not a level record"));
  EXPECT_TRUE(has("levels.txt:5: the word тёк has a letter outside the alphabet"));
  EXPECT_TRUE(has("levels.txt:6: not a level record (not a playable level: the word ток starts at"));
  EXPECT_TRUE(has("fewer than 10"));
}

TEST_F(LevelFileToolsTest, JoinLevelsNumbersTheRecordsAndSeparatesRepeatedBaseWords) {
  PlayerWordsData a = KotTok(), b = Level({Word("кит", 0, 0, D::horizontal), Word("тик", 2, 0, D::vertical)});
  // The input order is a, a, b, b and the two files use different separators. Only an alternating
  // order keeps equal base words apart, and the ids are numbered from 0 in that final order.
  std::optional<std::string> joined =
      JoinLevels({{"one", ToJson(a) + "\r" + ToJson(a)}, {"two", ToJson(b) + "\n" + ToJson(b)}});
  ASSERT_TRUE(joined);
  std::vector<PlayerWordsData> levels = ParseLevels(Asset(*joined), "\n");
  ASSERT_EQ(levels.size(), 4u);
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].id, std::to_string(i));
    if (i > 0) {
      EXPECT_NE(levels[i].words[0].text, levels[i - 1].words[0].text) << i;
    }
  }
  // A single unreadable record makes the whole join fail, with no partial result.
  EXPECT_FALSE(JoinLevels({{"bad.txt", "{x"}}));
}

}  // namespace
}  // namespace tg::tools::testing
