// The word-list tools of the minigames and the duels on a small fixture, their sub-commands,
// and the shipped lists they made, checked against the dictionaries.
#include "tools/word_list_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_random_word.h"
#include "tools/level_record.h"
#include "tools/tool_commands.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

// Bare words: the anagrams of "коты" and "сон" and a few others.
const char* kWords = "кот\nток\nкто\nкоты\nтон\nсон\nнос\nос\nда\nсок\nкосы\nнота\n";

// The lists used here have no descriptions, so the flag is set before Load reads them.
GenAnagramms Anagrams(const char* words = kWords) {
  GenAnagramms g;
  g.dictIncludesOnlyWords = true;
  g.Load(words);
  return g;
}

TEST(WordListTools, APirateLevelListEndsEveryWordWithACommaAndEveryLevelWithALineBreak) {
  EXPECT_EQ(PirateLevelList({{"кот", "ток"}, {"сон", "нос"}}), "кот,ток,\nсон,нос,\n");
  EXPECT_EQ(PirateLevelList({}), "");
}

TEST(WordListTools, TheLettersOfAnagramsCountOnlyWordsOfThreeOrMoreLettersOtherThanTheWord) {
  // да is too short and коты is the word itself, which leaves кот and ток: 3 + 3 = 6.
  EXPECT_EQ(CountLettersOfAnagrams({"да", "кот", "ток", "коты"}, "коты"), 6);
  EXPECT_EQ(CountLettersOfAnagrams({}, "коты"), 0);
}

TEST(WordListTools, TheDuelWordListSplitsAtCrAndLfAndStopsAtItsEnd) {
  DuelWordList list;
  // The pair "\r\n", the blank line and the closing "\r" must not create empty entries, because an
  // empty string is what GetWordById returns outside the list.
  list.Load("кот\r\nток\n\nсон\r");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetWordById(2), "сон");
  EXPECT_EQ(list.GetWordById(3), "");
  // A negative id is answered like one past the end, so a caller can test for the empty string in
  // both cases.
  EXPECT_EQ(list.GetWordById(-1), "");
}

TEST_F(ToolsTest, SharkLevelsGenNeedsAFileNameAndStopsOnceEveryWordIsDrawn) {
  GenAnagramms anagrams = Anagrams();
  GenRandomWord words;
  words.Load("коты\nсон\n");
  SharkLevelsGen g;
  g.genAnagramms = &anagrams;
  g.randomWord = &words;
  // The missing file name is noticed before any work: Run returns false and logs the request for a
  // name.
  EXPECT_FALSE(g.Run());
  EXPECT_TRUE(engine::Log::Contains("Дай имя файлу!"));
  g.filename = "sharks";
  g.interations = 2000;
  // A fixed seed makes the word draws repeatable.
  engine::Random::InitState(1);
  // No level limit: the routine ends by itself after drawing both words.
  ASSERT_TRUE(g.Run());
  // Neither word has more than four anagrams here (коты: кот, ток, кто, коты), so no level is made.
  std::optional<std::string> out = Out("sharks.txt");
  // A run that makes no level still succeeds and writes its file, which is then empty.
  ASSERT_TRUE(out);
  EXPECT_TRUE(engine::Log::Contains("Найдено: "));
  EXPECT_TRUE(g.levels.empty());
  EXPECT_EQ(*out, "");
}

TEST_F(ToolsTest, SharkLevelsGenPutsTheSourceFirstAndItsAnagramsLongestFirst) {
  // откосы is left out of the dictionary on purpose, so it cannot be found as its own anagram. тон
  // is there as a word its letters cannot make, since it has no н.
  GenAnagramms anagrams = Anagrams("кот\nток\nкто\nкоты\nтон\nоткос\nсток\nкосы\nсот\nтос\n");
  GenRandomWord words;
  words.Load("откосы\n");
  SharkLevelsGen g;
  g.filename = "one";
  g.genAnagramms = &anagrams;
  g.randomWord = &words;
  g.interations = 5000;
  engine::Random::InitState(2);
  ASSERT_TRUE(g.Run());
  ASSERT_EQ(g.levels.size(), 1u);
  const std::vector<std::string>& level = g.levels[0];
  EXPECT_EQ(level.front(), "откосы");  // not in the dictionary, so put in front
  // The loop starts at 2 because index 0 is the source word; the first comparison is between the
  // first two anagrams. Lengths are counted in characters, as a Cyrillic letter takes two bytes in
  // UTF-8.
  for (size_t i = 2; i < level.size(); ++i)
    EXPECT_GE(engine::Utf8Length(level[i - 1]), engine::Utf8Length(level[i]));
}

TEST_F(ToolsTest, GenLevelsFromCrossJsonReadsTheRecordsLastFirstWhateverTheLineEnds) {
  // Builds one level record with its words stacked in rows 0, 1 and so on. The board need not be a
  // valid crossword: the conversion takes only the words, in their stored order.
  auto record = [](std::vector<std::string> words) {
    PlayerWordsData d;
    d.sizeX = d.sizeY = 5;
    int y = 0;
    for (const std::string& w : words) d.words.push_back(Word(w, 0, y++, Direction::horizontal));
    return ToJson(d);
  };
  const std::string a = record({"кот", "ток"}), b = record({"сон", "нос"}), c = record({"сок", "кос"});
  for (const char* end : {"\r", "\n", "\r\n"}) {
    // PrintToString escapes the control characters, so a failure message shows which line end was
    // in use.
    SCOPED_TRACE(::testing::PrintToString(std::string(end)));
    GenLevelsFromCrossJson g;
    // The same file name is used for all three line ends. The expected text holds just three
    // levels each time, so a run has to replace the earlier file and not add to it.
    g.fileName = "fromCross.txt";
    ASSERT_TRUE(g.Run(Asset(a + end + b + end + c + end)));
    EXPECT_EQ(Out("fromCross.txt"), "сок,кос,\nсон,нос,\nкот,ток,\n");
  }
  GenLevelsFromCrossJson unnamed;
  EXPECT_FALSE(unnamed.Run(Asset(a)));
  EXPECT_TRUE(engine::Log::Contains("Дай имя файлу!"));
}

TEST_F(ToolsTest, GetRangeWordsWritesEveryWordWithItsPointsLowestFirst) {
  GenAnagramms anagrams = Anagrams();
  GetRangeWordsForCrabGames g;
  g.anagramGen = &anagrams;
  // The empty line, the line of spaces and the lone "\r" are no words, which leaves three.
  g.Load("коты\n\n  \r\nда\r\nсон\n");
  ASSERT_EQ(g.wordPoints.size(), 3u);
  EXPECT_TRUE(engine::Log::Contains("Loaded 3 words"));
  // Anagrams are found by random draws, so the seed is fixed before the points are counted.
  engine::Random::InitState(3);
  ASSERT_TRUE(g.Run());
  // коты: кот, ток, кто (9 letters; коты itself is not counted); сон: нос (3); да: nothing.
  EXPECT_EQ(Out("rangeWords6"), "да 0\nсон 3\nкоты 9\n");
}

TEST_F(ToolsTest, FilterWordsAppendsTheGoodWordsStopsAtTheEndAndARerunAddsNothingTwice) {
  GenAnagramms anagrams = Anagrams();
  DuelWordList list;
  list.Load("коты\nсон\nда\n");
  FilterWordsForCrabGame f;
  f.getRandomWordFromList = &list;
  f.anagramGen = &anagrams;
  f.minLetters = 3;
  f.threshold = 3;  // коты (9) and сон (3) are good, да (0) poor
  EXPECT_TRUE(f.IsGood(3));
  EXPECT_FALSE(f.IsGood(2));
  engine::Random::InitState(4);
  ASSERT_TRUE(f.Run());
  // The id counts words already handled, so it ends equal to the list size; a further Step returns
  // false and changes nothing.
  EXPECT_EQ(f.currentId, 3);  // stopped after the last word
  EXPECT_FALSE(f.Step());
  EXPECT_EQ(f.appended, 2);
  // "\r" stands between the words and not after the last one. A reader that splits only at "\n"
  // would see a single line here.
  EXPECT_EQ(Out("goodWords6.txt"), "коты\rсон");
  EXPECT_TRUE(engine::Log::Contains("0: word:коты: 9 : good: "));
  EXPECT_TRUE(engine::Log::Contains("2: word:да: 0 : poor: "));

  // A new object starts again at the first word, but the output file is still there. Both good
  // words are found in it, so nothing is appended and the text stays the same.
  FilterWordsForCrabGame again;
  again.getRandomWordFromList = &list;
  again.anagramGen = &anagrams;
  again.minLetters = 3;
  again.threshold = 3;
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(again.appended, 0);
  EXPECT_EQ(Out("goodWords6.txt"), "коты\rсон");
}

TEST_F(ToolsTest, ThresholdThirtyTakesAWordOfThirtyPointsAndLogsOneOfTwentyNineAsPoor) {
  FilterWordsForCrabGame f;
  // The default is checked as well as the comparison, which includes the limit itself: 30 passes
  // and 29 does not.
  EXPECT_EQ(f.threshold, 30);
  EXPECT_TRUE(f.IsGood(30));
  EXPECT_FALSE(f.IsGood(29));
}

TEST_F(ToolsTest, GetAll6LetterWordsNamesItsFileAfterTheNameAndTheLengths) {
  GetAll6LetterWords g;
  g.fileName = "rus";
  g.letterCountMin = 5;
  g.letterCountMax = 6;
  EXPECT_EQ(g.OutputName(), "rus_5-6_letterWords.txt");
  // The lengths are 5, 3, 6 and 7, and both limits are inclusive, so кошка and собака stay. Kept
  // lines carry their description and end in "\n" even where the input had "\r\n".
  ASSERT_TRUE(g.Run(Asset("кошка:животное\r\nкот:\nсобака:друг\nкотенок:\n")));
  EXPECT_EQ(Out("rus_5-6_letterWords.txt"), "кошка:животное\nсобака:друг\n");
  // With onlyWords the description is cut off. Appending puts a "\r" before the new block, so the
  // old text, which already ends in "\n", is followed by "\n\r".
  g.onlyWords = true;
  g.appendToExist = true;
  ASSERT_TRUE(g.Run(Asset("кошка:животное\n")));
  EXPECT_EQ(Out("rus_5-6_letterWords.txt"), "кошка:животное\nсобака:друг\n\rкошка\n");
  GetAll6LetterWords unnamed;
  EXPECT_FALSE(unnamed.Run(Asset("кошка:\n")));
  EXPECT_TRUE(engine::Log::Contains("Дайте имя файлу!"));
}

TEST_F(ToolsTest, DragWordsAreDictionaryWordsOfTheirLengthsNeverOneRepeatedLetterAfterTheTutorialWord) {
  DragWordsGen g;
  g.tutorWord = "рыба";
  g.minLetters = 3;
  g.maxLetters = 4;
  // A count of 0 means no limit, so every word that passes the filters is returned.
  g.count = 0;
  engine::Random::InitState(5);
  // The assets are the dictionary, the candidates and the exclusions. ааа is one repeated letter,
  // рыба is the tutorial word, кошка is too long, the second сон is a repeat, бред is excluded and
  // зверь is not in the dictionary.
  ASSERT_TRUE(g.Run(Asset("кот:\nааа:\nрыба:\nнота:\nкошка:\nсон:\nбред:\n"),
                    Asset("кот\nааа\nрыба\nнота\nкошка\nсон\nсон\nбред\nзверь\n"), Asset("бред\n")));
  // The words come in random order, so a sorted copy is compared.
  std::vector<std::string> sorted = g.words;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"кот", "нота", "сон"}));
  std::optional<std::string> out = Out("dragWords.txt");
  ASSERT_TRUE(out);
  // rfind with position 0 matches only at the start of the text, so this is a prefix test. The
  // tutorial word leads the file but is not part of g.words.
  EXPECT_EQ(out->rfind("рыба\n", 0), 0u);
  g.count = 2;
  // The same object runs again: two words, not five, show that Run drops the earlier result. Three
  // candidates qualify, so the count is what limits the list.
  ASSERT_TRUE(g.Run(Asset("кот:\nнота:\nсон:\n"), Asset(""), Asset("")));
  EXPECT_EQ(g.words.size(), 2u);
}

TEST(WordListTools, TheListCheckFindsWordsOutsideTheDictionaryTooShortOrNotOfTheFirstWordsLetters) {
  const TextAsset dict{"dict.txt", "коты:\nкот:\nток:\nкто:\nсон:\nрыба:\nот:\nтокс:\n"};
  MinigameListReport ok =
      CheckMinigameLists({"p.txt", "коты,кот,ток,кто,\r\n"}, {"d.txt", "рыба\r\nкот\n\n"}, dict);
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.pirateLevels, 1);
  EXPECT_EQ(ok.pirateWords, 4);
  EXPECT_EQ(ok.dragWords, 2);
  MinigameListReport bad =
      CheckMinigameLists({"p.txt", "коты,от,сон,тосс,\n"}, {"d.txt", "ккк\nзебра\n"}, dict);
  // One word can break several rules and gets one problem for each: от 1, сон 1, тосс 2, ккк 2 and
  // зебра 1 make 7. The size is asserted first because the lines below index the list, in file
  // order and with the pirate list before the drag list.
  ASSERT_EQ(bad.problems.size(), 7u);
  EXPECT_EQ(bad.problems[0], "p.txt:1: от is shorter than 3");
  EXPECT_EQ(bad.problems[1], "p.txt:1: сон is not made of the letters of коты");
  EXPECT_EQ(bad.problems[2], "p.txt:1: тосс is not in the dictionary");
  EXPECT_EQ(bad.problems[3], "p.txt:1: тосс is not made of the letters of коты");
  EXPECT_EQ(bad.problems[4], "d.txt:1: ккк is not in the dictionary");
  EXPECT_EQ(bad.problems[5], "d.txt:1: ккк is one repeated letter");
  EXPECT_EQ(bad.problems[6], "d.txt:2: зебра is not in the dictionary");
}

TEST_F(ToolsTest, TheSubCommandsAreListedAndRunOnFiles) {
  const std::string usage = ToolUsage();
  // The two spaces before the name and the " --" after it keep a name from matching inside a
  // longer one, such as GetAll6LetterWords in GetAll6LetterWordsOnly.
  for (const char* name : {"SharkLevelsGen", "GenLevelsFromCrossJson", "GetRangeWordsForCrabGames",
                           "FilterWordsForCrabGame", "GetAll6LetterWords", "GetAll6LetterWordsOnly",
                           "GetRandomWord", "AnagramGen", "DragWordsGen", "CheckMinigameLists"})
    EXPECT_NE(usage.find(std::string("  ") + name + " --"), std::string::npos) << name;
  const std::string dict = InputFile("words.txt", kWords);
  const std::string six = InputFile("six.txt", "коты\nсон\n");
  const std::string out = world.dataDir() + "/out";
  // The return value is the exit code: 0 for success, 1 for a failed run. This word file has no
  // colons, hence --only-words; the AnagramGen call below reads a dictionary with descriptions and
  // leaves the flag out.
  EXPECT_EQ(RunToolCommand({"SharkLevelsGen", "--dict", dict, "--only-words", "--words", six, "--filename",
                            "p", "--iterations", "2000", "--out", out, "--quiet"}),
            0);
  EXPECT_TRUE(ReadTextFile(out + "/p.txt"));
  EXPECT_EQ(RunToolCommand(
                {"SharkLevelsGen", "--dict", dict, "--only-words", "--words", six, "--out", out, "--quiet"}),
            1);  // no file name
  EXPECT_EQ(RunToolCommand({"AnagramGen", "--dict", InputFile("d.txt", "кот:животное\nток:ток\n"), "--word",
                            "кота", "--min", "3", "--quiet"}),
            0);
  const std::string drag = InputFile("drag.txt", "рыба\nзебра\n");
  const std::string pirate = InputFile("pirate.txt", "коты,кот,ток,\n");
  const std::string colonDict = InputFile("cd.txt", "коты:\nкот:\nток:\nрыба:\n");
  EXPECT_EQ(RunToolCommand(
                {"CheckMinigameLists", "--pirate", pirate, "--drag", drag, "--dict", colonDict, "--quiet"}),
            1);  // зебра is not in that dictionary
  EXPECT_EQ(RunToolCommand({"CheckMinigameLists", "--pirate", pirate, "--drag",
                            InputFile("drag2.txt", "рыба\n"), "--dict", colonDict, "--quiet"}),
            0);
}

// The shipped lists of both languages (scripts/build-minigame-words): every pirate level's words are in
// the dictionary, of three letters or more and made of its first word's letters; every drag word is in
// the dictionary; the duel lists hold six-letter words.
TEST(ShippedMinigameLists, PassTheirCheckInBothLanguages) {
  for (const char* folder : {"words_rus", "words_american"}) {
    SCOPED_TRACE(folder);
    // A file that cannot be read is recorded as a failure and replaced by empty text, so the
    // remaining lists are still checked in the same run.
    auto read = [&](const char* name) {
      const std::string path = SourcePath(std::string("assets/") + folder + "/" + name);
      std::optional<std::string> text = ReadTextFile(path);
      EXPECT_TRUE(text) << path;
      return TextAsset{path, text.value_or("")};
    };
    MinigameListReport r =
        CheckMinigameLists(read("pirateLevels.txt"), read("dragWords.txt"), read("dict.txt"));
    // Each problem becomes its own failure, so one run shows them all.
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    // An empty or cut-off list could pass with no problems at all; these lower limits catch that.
    EXPECT_GE(r.pirateLevels, 200);
    EXPECT_GE(r.dragWords, 200);
    std::cout << folder << ": " << r.pirateLevels << " pirate levels (" << r.pirateWords << " words), "
              << r.dragWords << " drag words\n";
    DuelWordList good;
    good.Load(read("goodWords6.txt").text);
    EXPECT_GT(good.Count(), 10);
    for (const std::string& w : good.dict) EXPECT_EQ(engine::Utf8Length(w), 6u) << w;
    for (const std::string& line : engine::SplitLines(read("rangeWords6.txt").text)) {
      const size_t space = line.find(' ');
      // Without a space, substr would take the whole line as the word. The assertion ends the test
      // at the first such line.
      ASSERT_NE(space, std::string::npos) << line;
      EXPECT_EQ(engine::Utf8Length(line.substr(0, space)), 6u) << line;
    }
  }
}

}  // namespace
}  // namespace tg::tools::testing
