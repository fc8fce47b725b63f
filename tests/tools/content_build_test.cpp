// The generator replays byte for byte from a seed (what makes the shipped assets reproducible), and the
// shipped assets pass the level and dictionary checks.
#include <gtest/gtest.h>

#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/import/exclusion_seed.h"
#include "tools/level_checks.h"
#include "tools/tool_commands.h"
#include "tools_fixture.h"

namespace tg::tools::testing {
namespace {

// Runs the tools in this process through RunToolCommand and judges them by exit code and by the
// files they leave.
class ContentBuildTest : public ToolsTest {
 protected:
  // Everything but the folder and the seed is fixed, so two results can differ only through the
  // seed. The minimum and maximum of 4 words fix the size of each level.
  std::string Generate(const std::string& folder, int seed) {
    std::string out = world.dataDir() + "/" + folder;
    int code = RunToolCommand({"GenCrosswords",
                               "--dict",
                               SourcePath("tests/tools/data/words_small.txt"),
                               "--only-words",
                               "--words",
                               SourcePath("tests/tools/data/bases_small.txt"),
                               "--lang",
                               "ru",
                               "--levels",
                               "3",
                               "--seed",
                               std::to_string(seed),
                               "--min-words",
                               "4",
                               "--max-words",
                               "4",
                               "--min-letters",
                               "3",
                               "--file",
                               "golden.txt",
                               "--out",
                               out,
                               "--quiet"});
    EXPECT_EQ(code, 0);
    return ReadTextFile(out + "/golden.txt").value_or("");
  }
};

TEST_F(ContentBuildTest, TheSameSeedGivesTheSameLevelsAndTheGoldenFile) {
  std::string first = Generate("a", 42);
  // The second run writes to its own folder, so it cannot simply read back the first run's file.
  EXPECT_EQ(first, Generate("b", 42));
  // Ties the output to a stored file as well, so a deliberate change to the generator means
  // renewing golden_levels.txt.
  EXPECT_EQ(first, ReadTextFile(SourcePath("tests/tools/data/golden_levels.txt")).value());
  // Shows that the seed really has an effect; a generator that ignored it would pass the two
  // checks above.
  EXPECT_NE(first, Generate("c", 43));
}

TEST_F(ContentBuildTest, AFailedRunWritesNothing) {
  std::string out = world.dataDir() + "/fail";
  int code =
      RunToolCommand({"GenCrosswords", "--dict", SourcePath("tests/tools/data/words_small.txt"),
                      "--only-words", "--words", SourcePath("tests/tools/data/bases_small.txt"),
                      "--need-letter", "ю", "--levels", "2", "--file", "x.txt", "--out", out, "--quiet"});
  // Exit code 1 is a run that started but could not deliver its levels. Code 2, below, is a
  // request that cannot be run at all, such as an unknown tool or a missing input file.
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(std::filesystem::exists(out + "/x.txt"));
  EXPECT_EQ(RunToolCommand({"NoSuchTool"}), 2);
  EXPECT_EQ(RunToolCommand({"ResortByIds", "--crosses", out + "/missing.txt", "--ids", "x", "--quiet"}), 2);
}

// Output names stay inside --out, and a grid no level can use is refused before any search.
TEST_F(ContentBuildTest, BadOutputNamesAndGridsAreRefusedUpFront) {
  const std::string out = world.dataDir() + "/out";
  // Each entry is added to a command that is otherwise complete, so the entry itself is the cause
  // of the refusal. The last one asks for a 7-letter word on a grid of 4.
  const std::vector<std::vector<std::string>> refused = {
      {"--file", "../../escaped.txt"},
      {"--file", "sub/x.txt"},
      {"--file", ".."},
      {"--filename", world.dataDir() + "/escaped"},
      {"--grid", "2"},
      {"--grid", "100000"},
      {"--grid", "4", "--word", "столица"},
  };
  for (const std::vector<std::string>& extra : refused) {
    // Names the failing case by its first value, such as "sub/x.txt".
    SCOPED_TRACE(extra[1]);
    std::vector<std::string> args = {
        "GenCrosswords", "--dict",  SourcePath("tests/tools/data/words_small.txt"),
        "--only-words",  "--words", SourcePath("tests/tools/data/bases_small.txt"),
        "--out",         out,       "--quiet"};
    args.insert(args.end(), extra.begin(), extra.end());
    EXPECT_EQ(RunToolCommand(args), 2);
  }
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() + "/escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() + "/escaped.txt.txt"));
  // Refusal comes before even the output folder is created.
  EXPECT_FALSE(std::filesystem::exists(out)) << "nothing was written";
  EXPECT_FALSE(FileSaver::Save("../x.txt", "x")) << "the saver refuses too";
}

// One shipped language: its folder under assets/, the letters its words may use, and its exclusion
// list in tools/import/.
struct Language {
  const char* folder;
  const char* alphabet;
  const char* seed;
};

class ShippedAssetsTest : public ToolsTest, public ::testing::WithParamInterface<Language> {
 protected:
  // A missing file is recorded as a failure and read as empty text, so the remaining checks still
  // run. The path doubles as the asset's name in messages.
  TextAsset Shipped(const std::string& file) {
    std::string path = SourcePath(std::string("assets/") + GetParam().folder + "/" + file);
    std::optional<std::string> text = ReadTextFile(path);
    EXPECT_TRUE(text) << path;
    return {path, text.value_or("")};
  }
};

TEST_P(ShippedAssetsTest, LevelsPassTheChecks) {
  TextAsset levels = Shipped("crosswords.txt"), dict = Shipped("dict.txt"),
            exclude = Shipped("excludeDict.txt");
  LevelCheckOptions o;
  o.alphabet = engine::Utf8ToU32(GetParam().alphabet);
  o.minWordLength = 3;
  o.minLevels = 3000;
  o.easyLevels = 300;
  o.easyMaxWords = 3;
  o.easyMaxLength = 5;
  LevelCheckReport r = CheckLevels(levels, dict, exclude, o);
  EXPECT_GE(r.levels, 3000);
  // Prints at most 20 problems, to keep a badly broken asset from flooding the log; one is enough
  // to fail.
  for (size_t i = 0; i < r.problems.size() && i < 20; ++i) ADD_FAILURE() << r.problems[i];

  RusCrosswordCheck check;
  check.Start(levels, dict);
  // Comparing with an empty list, not just testing for emptiness, makes gtest print the unknown
  // words.
  EXPECT_EQ(check.unknownWordsList, std::vector<std::string>{});
  EXPECT_EQ(HowManyCrossesWith2LetterWords(levels), 0);

  // No board word is caught by the hand-kept exclusion list either.
  ExclusionSeed seed;
  // Shipped() starts in the language's asset folder, so "../../" climbs out of assets/ to the
  // source root before going down into tools/import/.
  ASSERT_TRUE(seed.Load(Shipped(std::string("../../tools/import/") + GetParam().seed)));
  for (const std::string& w : ReadJsonAndGetAllWords(levels)) EXPECT_FALSE(seed.Matches(w)) << w;
}

TEST_P(ShippedAssetsTest, DictionaryLinesAreWordColonDefinition) {
  TextAsset dict = Shipped("dict.txt");
  std::u32string alphabet = engine::Utf8ToU32(GetParam().alphabet);
  int lineNo = 0, bad = 0;
  // Empty lines are dropped before counting, so lineNo counts entries.
  for (const std::string& line : engine::Split(dict.text, '\n', engine::SplitOptions::removeEmpty)) {
    ++lineNo;
    size_t colon = line.find(':');
    // Without a colon, substr takes the whole line, and the npos test below rejects it. Decoding
    // to UTF-32 lets each letter be checked whole, as a Russian one takes two bytes in UTF-8.
    std::u32string word = engine::Utf8ToU32(line.substr(0, colon));
    bool ok = colon != std::string::npos && !word.empty() &&
              std::all_of(word.begin(), word.end(),
                          [&](char32_t c) { return alphabet.find(c) != std::u32string::npos; });
    // Only the first nine bad lines are printed.
    if (!ok && ++bad < 10) ADD_FAILURE() << dict.name << ":" << lineNo << ": " << line;
  }
  // An empty or cut-off file would pass the loop with nothing to object to, so a minimum size is
  // required too.
  EXPECT_GT(lineNo, 5000);
  // No additional word may also be excluded. The newline added to each word ties the match to a
  // line's end, so a longer excluded word that merely begins with it does not count.
  std::string additional = Shipped("additionalDict.txt").text;
  for (const std::string& w : engine::SplitLines(additional))
    EXPECT_FALSE(engine::Contains(Shipped("excludeDict.txt").text, w + "\n")) << w;
}

// Runs both tests once per language, with the folder as the name suffix; gtest allows only
// letters, digits and underscores there. The Russian alphabet leaves out "ё", so a dictionary word
// spelled with it is reported as bad.
INSTANTIATE_TEST_SUITE_P(
    Languages, ShippedAssetsTest,
    ::testing::Values(Language{"words_rus", "абвгдежзийклмнопрстуфхцчшщъыьэюя", "exclude_seed_ru.txt"},
                      Language{"words_american", "abcdefghijklmnopqrstuvwxyz", "exclude_seed_en.txt"}),
    [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace tg::tools::testing
