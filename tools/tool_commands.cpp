/*
 * Maps a tool name to a handler, prepares the surroundings of one run and returns the exit code.
 * RunToolCommand looks the name up, parses the options, makes sure that an engine exists and sets
 * the output folder before it calls the handler. A handler reads its inputs, fills a tool object
 * from the options, often linking objects by plain pointers to its own locals, and passes the
 * outcome through Result. Bad input is reported by throwing, and RunToolCommand turns a
 * std::exception into a message and code 2. Handlers that draw at random seed the generator first.
 */
#include "tools/tool_commands.h"

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/dev_tool_commands.h"
#include "tools/dict_converters.h"
#include "tools/dict_list.h"
#include "tools/file_saver.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_cross.h"
#include "tools/gen_cross_controller.h"
#include "tools/gen_random_word.h"
#include "tools/import/exclusion_seed.h"
#include "tools/import/russian_import.h"
#include "tools/import/wordnet_import.h"
#include "tools/level_checks.h"
#include "tools/level_file_tools.h"
#include "tools/level_join.h"
#include "tools/level_record.h"
#include "tools/read_words_definition.h"
#include "tools/text_util.h"
#include "tools/tool_options.h"
#include "tools/word_list_tools.h"

namespace tg::tools {
namespace {

// Options that name an output file inside --out.
const std::set<std::string> kOutputNames = {"file", "filename"};

// Options whose presence alone counts: the handlers ask for them with Has() and read no value.
// RunToolCommand joins them with DevToolFlags() before it parses the arguments.
const std::set<std::string> kFlags = {
    "quiet",       "only-words",        "sort-lengths", "max-length-first", "stop-if-found-one",
    "add-exclude-words", "append", "check-exist"};

using Options = ToolOptions;

// Names must match exactly, including case. An unknown one gives nullopt and not a default, so
// that the caller can name the option that was wrong.
std::optional<GenCross::SortBy> SortByName(const std::string& s) {
  static const std::map<std::string, GenCross::SortBy> names = {
      {"minBounds", GenCross::SortBy::minBounds},
      {"maxIntersections", GenCross::SortBy::maxIntersections},
      {"minBoundsMaxIntersections", GenCross::SortBy::minBoundsMaxIntersections},
      {"maxIntersectionsFactor", GenCross::SortBy::maxIntersectionsFactor},
      {"multFactor", GenCross::SortBy::multFactor}};
  auto it = names.find(s);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Any language other than "en" gets the Russian letters, so a mistyped --lang is not reported
// here.
std::string Alphabet(const std::string& lang) {
  return lang == "en" ? GenCrossController::kEnglishLetters : GenCrossController::kRussianLetters;
}

// Builds the search objects, links them through the controller and generates the levels one by
// one. The records stay in memory until the last level is done.
int GenCrosswords(const Options& o) {
  // Without --seed the seed is 0 and not a changing value, here and in the other tools that draw.
  engine::Random::InitState(o.Int("seed", 0));
  GenAnagramms anagramms;
  anagramms.dictIncludesOnlyWords = o.Has("only-words");
  anagramms.Load(Asset(o, "dict").text);
  GenRandomWord randomWord;
  if (o.Has("words")) randomWord.Load(Asset(o, "words").text);
  GenCross cross;
  // The field's own value is the default, so an absent option leaves the setting of the class as
  // it is. The options below that name a field as their default work the same way.
  cross.searchIterations = o.Int("search-iterations", cross.searchIterations);
  const int grid = o.Int("grid", 10);
  // A level's board holds at most kMaxBoardSide cells a side, and no word shorter than three letters
  // makes a level.
  if (grid < 3 || grid > kMaxBoardSide)
    throw InputError("--grid must be from 3 to " + std::to_string(kMaxBoardSide) + ", not " + o.Get("grid"));
  // The word has to fit in one row or column. Length is counted in characters, and a word as long
  // as the side still passes: 10 letters fit a grid of 10.
  if (o.Has("word") && static_cast<int>(engine::Utf8Length(o.Get("word"))) > grid)
    throw InputError("the word " + o.Get("word") + " is longer than the grid of " + std::to_string(grid));
  cross.gridSizeX = cross.gridSizeY = static_cast<float>(grid);
  // The default is a name from the table, so the error below can come only from a value the user
  // gave.
  std::optional<GenCross::SortBy> sortBy = SortByName(o.Get("sort-by", "maxIntersections"));
  if (!sortBy) throw InputError("unknown --sort-by " + o.Get("sort-by"));
  cross.sortBy = *sortBy;
  cross.minMaxFactor = o.Float("min-max-factor", cross.minMaxFactor);
  cross.maxLengthFirst = o.Has("max-length-first");
  cross.stopIfFoundOne = o.Has("stop-if-found-one");
  cross.fileSaveName = o.Get("file", "crosses.txt");

  GenCrossController c;
  // The controller holds plain pointers to the locals above, so these must stay alive until the
  // last Gen() call.
  c.genAnagramms = &anagramms;
  c.genRandomWord = &randomWord;
  c.genCross = &cross;
  c.minWordsInCross = o.Int("min-words", c.minWordsInCross);
  c.maxWordsInCross = o.Int("max-words", c.maxWordsInCross);
  c.minLetters = o.Int("min-letters", c.minLetters);
  c.iterations = o.Int("iterations", c.iterations);
  c.maxCycles = o.Int("max-cycles", c.maxCycles);
  c.needLetter = o.Get("need-letter");
  c.genFromWord = o.Has("word");
  c.checkWord = o.Get("word");
  c.genFromAnagrams = o.Has("anagrams");
  c.anagrams = o.Get("anagrams");
  // The option is the reverse of the field: the sorting by length is off unless --sort-lengths is
  // given.
  c.disableSortWordsByLenght = !o.Has("sort-lengths");
  // Letters given with --letters replace the alphabet of the language and are not added to it.
  c.extraLetters = o.Get("letters", Alphabet(o.Get("lang", "ru")));
  c.excludeDict.Load(Joined(o, "exclude").text);
  c.excludeDict.addExcludeWords = o.Has("add-exclude-words");
  c.excludeDict.excludeWords = o.Get("exclude-words");
  // Points at the controller's own list and not at a copy, so base words added in the level loop
  // are also visible to the anagram search.
  anagramms.excludeDict = &c.excludeDict;
  // Declared outside the if because the callback keeps a reference to it and is still in use
  // during the level loop.
  ReadWordsDefinition definitions;
  if (o.Has("definitions")) {
    definitions.Load(Asset(o, "definitions").text);
    c.onGenerated = [&definitions](const std::vector<std::string>& words) { definitions.OnGenerated(words); };
  }
  anagramms.excludeDict = &c.excludeDict;

  int levels = o.Int("levels", 1);
  int baseUses = o.Int("base-uses", 1);
  // Base word -> number of levels it has made in this run.
  std::map<std::string, int> uses;
  std::string records, used;
  for (int i = 0; i < levels; ++i) {
    // A failed cycle ends the run without a partial result: if level 3 of 5 fails, the two
    // finished records never reach the FileSaver calls below.
    if (!c.Gen()) {
      engine::Log::Error("stopped after " + std::to_string(i) + " of " + std::to_string(levels) +
                         " levels; nothing written");
      return 1;
    }
    if (o.Has("resort-by")) {
      std::optional<GenCross::SortBy> resort = SortByName(o.Get("resort-by"));
      if (!resort) throw InputError("unknown --resort-by " + o.Get("resort-by"));
      // ReSorted() takes no mode and works from cross.sortBy, so the second mode is swapped in for
      // the call. The first one is put back because the next Gen() uses the same object.
      GenCross::SortBy primary = cross.sortBy;
      cross.sortBy = *resort;
      cross.ReSorted();
      cross.sortBy = primary;
    }
    // Moves on by --layout steps in the sorted results; with 0 the current layout is exported.
    for (int k = o.Int("layout", 0); k > 0; --k) cross.NextSorted();
    std::string json = ToJson(cross.ExportRecord());
    engine::Log::Info(json);
    // The separator goes before each record but the first, so three levels give "a\rb\rc" with
    // none at the end.
    records += (i ? "\r" : "") + json;
    // A base word makes at most `baseUses` levels of a run: later levels draw other words.
    if (!c.genFromWord && !c.genFromAnagrams) {
      // With --base-uses 1 the word is excluded after its first level; with 2 the first level
      // leaves it available and the second excludes it.
      if (++uses[c.baseWord()] >= baseUses) c.excludeDict.Add(c.baseWord());
      // One line for each level, so a word used twice is listed twice.
      used += c.baseWord() + "\n";
    }
  }
  bool ok = FileSaver::SaveAppend(cross.fileSaveName, records);
  // The list of used words is written only when the records were saved, so it does not name levels
  // that are in no file.
  if (ok && o.Has("used-out")) ok = FileSaver::Save(o.Get("used-out"), used);
  return Result(ok);
}

int CheckLevelsCommand(const Options& o) {
  LevelCheckOptions opt;
  std::string lang = o.Get("lang", "ru");
  // Decoded to UTF-32 so that each letter is one element. The Russian set has 32 letters and
  // leaves out "ё".
  opt.alphabet =
      engine::Utf8ToU32(lang == "en" ? "abcdefghijklmnopqrstuvwxyz" : "абвгдежзийклмнопрстуфхцчшщъыьэюя");
  opt.minWordLength = o.Int("min-length", 3);
  opt.minLevels = o.Int("min-levels", 0);
  opt.easyLevels = o.Int("easy-levels", 0);
  opt.easyMaxWords = o.Int("easy-max-words", opt.easyMaxWords);
  opt.easyMaxLength = o.Int("easy-max-length", opt.easyMaxLength);
  LevelCheckReport r = CheckLevels(Asset(o, "levels"), Asset(o, "dict"), Asset(o, "exclude"), opt);
  // Problems go to stderr and the summary to stdout, so the two can be redirected apart.
  for (const std::string& p : r.problems) std::cerr << p << "\n";
  std::cout << r.levels << " levels, " << r.problems.size() << " problems\n";
  return Result(r.ok());
}

// ---- the word-list tools of the minigames and the duels ----

// The anagram search of a word-list tool: its dictionary, bare words or "word:definition" lines, less
// the exclusion lists.
struct Anagrams {
  GenAnagramms gen;
  DictList exclude;
  // Must be built in place: gen ends up pointing at the exclude member beside it, and a copied or
  // moved object would still point at the list of the old one.
  explicit Anagrams(const Options& o) {
    gen.dictIncludesOnlyWords = o.Has("only-words");
    gen.Load(Asset(o, "dict").text);
    exclude.Load(Joined(o, "exclude").text);
    gen.excludeDict = &exclude;
  }
};

int SharkLevelsGenCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  Anagrams a(o);
  GenRandomWord words;
  words.Load(Asset(o, "words").text);
  SharkLevelsGen g;
  g.filename = o.Get("filename");
  g.genAnagramms = &a.gen;
  g.randomWord = &words;
  g.interations = o.Int("iterations", g.interations);
  g.maxLevels = o.Int("levels", 0);
  bool ok = g.Run();
  // The count is printed only after a successful run; a failed one shows in the exit code.
  if (ok) std::cout << g.levels.size() << " pirate levels\n";
  return Result(ok);
}

// Run() takes no arguments, so the anagram search, the limits and the word list all have to be in
// place before it.
int GetRangeWordsCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  Anagrams a(o);
  GetRangeWordsForCrabGames g;
  g.anagramGen = &a.gen;
  g.minLetters = o.Int("min-letters", g.minLetters);
  g.iterations = o.Int("iterations", g.iterations);
  g.Load(Asset(o, "words").text);
  return Result(g.Run());
}

int FilterWordsCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  Anagrams a(o);
  DuelWordList list;
  list.Load(Asset(o, "words").text);
  FilterWordsForCrabGame f;
  f.fileName = o.Get("file", f.fileName);
  f.getRandomWordFromList = &list;
  f.anagramGen = &a.gen;
  f.minLetters = o.Int("min-letters", f.minLetters);
  f.threshold = o.Int("threshold", f.threshold);
  f.currentId = o.Int("current-id", f.currentId);
  f.iterations = o.Int("iterations", f.iterations);
  bool ok = f.Run();
  // Printed whether or not the run succeeded, so the count is shown on failure too.
  std::cout << f.appended << " words appended to " << f.fileName << "\n";
  return Result(ok);
}

// Shared by two tools: GetAll6LetterWords passes on its --only-words flag, while
// GetAll6LetterWordsOnly fixes onlyWords to true. That is why it is a parameter and not read from
// the options here.
int LetterWordsCommand(const Options& o, bool onlyWords) {
  GetAll6LetterWords g;
  g.fileName = o.Get("filename");
  g.letterCountMin = o.Int("min", g.letterCountMin);
  g.letterCountMax = o.Int("max", g.letterCountMax);
  g.onlyWords = onlyWords;
  g.appendToExist = o.Has("append");
  return Result(g.Run(Asset(o, "text")));
}

int GetRandomWordCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  GenRandomWord dict;
  dict.Load(Asset(o, "text").text);
  // The false marks the file as optional, in line with the brackets around --anagrams in the usage
  // text.
  const std::string anagrams = Asset(o, "anagrams", false).text;
  for (int i = o.Int("count", 1); i > 0; --i) {
    const std::string line = dict.GetRandom();
    std::vector<std::string> parts = engine::Split(line, ':');
    // A line without a ":" counts as a bare word. Its definition is empty, and it is logged as
    // "word:".
    const std::string word = parts.empty() ? line : parts[0];
    const std::string definition = parts.size() > 1 ? parts[1] : "";
    const std::string text = word + ":" + definition;
    // This is a substring search over the whole file, so "cat" is also found in "catalog". Only
    // the drawn word is lower-cased. Words that are found are logged as errors, which still reach
    // stderr under --quiet.
    if (o.Has("check-exist") && anagrams.find(engine::ToLowerUtf8(word)) != std::string::npos)
      engine::Log::Error(text);
    else
      engine::Log::Info(text);
  }
  return 0;
}

// AnagramGen: random draws of the source word's letters (never all of them) checked against the
// dictionary lines, shortest first, each with its definition.
int AnagramGenCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  const std::vector<std::string> lines = engine::SplitLines(Asset(o, "dict").text);
  std::map<std::string, std::string> definitions;  // the word of a line -> its definition (first line)
  for (const std::string& line : lines) {
    std::vector<std::string> parts = engine::Split(line, ':');
    if (parts.size() < 2) continue;  // a line without a ":" holds no word to accept
    // emplace leaves an existing entry alone, which is what makes the first line of a word win.
    definitions.emplace(parts[0], parts[1]);
  }
  // Decoded so that a draw takes whole letters and not single bytes of a Cyrillic one.
  const std::u32string source = engine::Utf8ToU32(o.Get("word"));
  const int min = o.Int("min", 2);
  std::vector<std::string> found;
  std::set<std::string> seen;
  // One less than the source length, which keeps out rearrangements of the full word. For an empty
  // word it is -1, and the loop below does not run.
  const int maxLen = static_cast<int>(source.size()) - 1;
  // The checks on min and maxLen keep the range of lengths from being empty and a draw from having
  // no letters. A two-letter word with the default min of 2 has maxLen 1, so nothing is drawn.
  for (int i = o.Int("iterations", 1000); i > 0 && min >= 1 && maxLen >= min; --i) {
    std::u32string left = source, draw;
    // The upper bound of Range is exclusive, hence the + 1: a four-letter word with min 2 draws 2
    // or 3 letters.
    for (int n = engine::Random::Range(min, maxLen + 1); n > 0; --n) {
      int k = engine::Random::Range(0, static_cast<int>(left.size()));
      draw.push_back(left[k]);
      // A drawn letter is taken out, so a draw uses each letter no more often than the source word
      // holds it.
      left.erase(left.begin() + k);
    }
    const std::string w = engine::U32ToUtf8(draw);
    // The draw is recorded before the dictionary test, so repeated misses and repeated hits are
    // both passed over and found has no duplicates.
    if (!seen.insert(w).second || !definitions.count(w)) continue;
    found.push_back(w);
  }
  // Stable, so words of equal length stay in the order they were drawn.
  std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return engine::Utf8Length(a) < engine::Utf8Length(b);
  });
  if (found.empty()) engine::Log::Info("Not found.");
  for (const std::string& w : found) {
    // found holds only words that are keys of definitions, so the [] here inserts nothing.
    engine::Log::Info(w + ":" + definitions[w]);
    std::cout << w << "\n";
  }
  return 0;
}

int DragWordsGenCommand(const Options& o) {
  engine::Random::InitState(o.Int("seed", 0));
  DragWordsGen g;
  g.fileName = o.Get("file", g.fileName);
  // An explicit --tutor wins; otherwise the language picks the word.
  g.tutorWord = o.Get("tutor", o.Get("lang", "ru") == "en" ? "fish" : "рыба");
  g.minLetters = o.Int("min", g.minLetters);
  g.maxLetters = o.Int("max", g.maxLetters);
  g.count = o.Int("count", g.count);
  // The word list and the exclusion list are optional, the dictionary is not.
  bool ok = g.Run(Asset(o, "dict"), Asset(o, "words", false), Asset(o, "exclude", false));
  if (ok) std::cout << g.words.size() << " drag words\n";
  return Result(ok);
}

int CheckMinigameListsCommand(const Options& o) {
  MinigameListReport r =
      CheckMinigameLists(Asset(o, "pirate"), Asset(o, "drag"), Asset(o, "dict"), o.Int("min-length", 3));
  for (const std::string& p : r.problems) std::cerr << p << "\n";
  std::cout << r.pirateLevels << " pirate levels (" << r.pirateWords << " words), " << r.dragWords
            << " drag words, " << r.problems.size() << " problems\n";
  // Empty lists raise no problem by themselves, so the counts are tested too: success needs at
  // least one pirate level and one drag word.
  return Result(r.ok() && r.pirateLevels > 0 && r.dragWords > 0);
}

using Command = std::function<int(const Options&)>;

// Tool name -> handler and usage text. The table is built on the first call and is the same object
// afterwards, so references and iterators into it stay valid for a whole run. To add a tool, add
// an entry here; the lookup and the usage text both read this table.
const std::map<std::string, std::pair<Command, const char*>>& Commands() {
  static const std::map<std::string, std::pair<Command, const char*>> commands = {
      {"GenCrosswords",
       {GenCrosswords,
        "--dict F [--only-words] [--words F] [--exclude F]... [--lang ru|en] [--letters S] [--levels N] "
        "[--seed N] [--min-words N] [--max-words N] [--min-letters N] [--iterations N] [--need-letter S] "
        "[--word W | --anagrams a,b,..] [--sort-lengths] [--grid N] [--sort-by MODE] [--min-max-factor K] "
        "[--max-length-first] [--stop-if-found-one] [--search-iterations N] [--max-cycles N] "
        "[--resort-by MODE] [--layout N] [--base-uses N] [--definitions F] [--file NAME] [--used-out NAME]"}},
      {"FreqWords",
       {[](const Options& o) {
          FreqWords f;
          f.Start(Asset(o, "freqs"));
          return 0;
        },
        "--freqs F"}},
      {"ReadOldCross",
       {[](const Options& o) {
          FreqWords f;
          // Load and not Start, since the sample words need not be logged here.
          f.Load(Asset(o, "freqs"));
          ReadOldCross r;
          // r keeps a pointer to f, so f is declared first and outlives it.
          r.fwords = &f;
          return Result(r.Start(Asset(o, "words"), Asset(o, "back", false)));
        },
        "--words F --freqs F [--back F]"}},
      {"ResortByIds",
       {[](const Options& o) { return Result(ResortByIds(Asset(o, "crosses"), Asset(o, "ids"))); },
        "--crosses F --ids F"}},
      {"ReadJsonAndGetAllWords",
       {[](const Options& o) {
          // The returned words are not used: the result of this tool is the file that the function
          // writes.
          ReadJsonAndGetAllWords(Asset(o, "crosses"));
          return 0;
        },
        "--crosses F"}},
      {"RusCrosswordCheck",
       {[](const Options& o) {
          RusCrosswordCheck c;
          c.Start(Asset(o, "crosswords"), Asset(o, "dict"));
          // Unknown words go to stdout, one a line, so that they can be piped into a list.
          for (const std::string& w : c.unknownWordsList) std::cout << w << "\n";
          return Result(c.unknownWordsList.empty());
        },
        "--crosswords F --dict F (prints the unknown words; fails when there are any)"}},
      {"HowManyCrossesWith2LetterWords",
       {[](const Options& o) {
          HowManyCrossesWith2LetterWords(Asset(o, "crosses"));
          return 0;
        },
        "--crosses F"}},
      {"DictReader",
       {[](const Options& o) {
          // The braces fill the members in the order of their declaration, so a change of that
          // order in the class has to be repeated here. The same holds for the other tools built
          // with braces below.
          DictReader t{o.Get("filename"), o.Int("start", 0), o.Int("count", 2)};
          return Result(t.Run(Asset(o, "text")));
        },
        "--text F --filename NAME [--start N] [--count N]"}},
      {"DictReaderOnlyNouns",
       {[](const Options& o) {
          DictReaderOnlyNouns t{o.Int("start", 0), o.Int("count", 2)};
          return Result(t.Run(Asset(o, "text")));
        },
        "--text F [--start N] [--count N]"}},
      {"DictReaderCSV",
       {[](const Options& o) {
          DictReaderCSV t{o.Int("start", 0), o.Int("count", 2)};
          return Result(t.Run(Asset(o, "text")));
        },
        "--text F [--start N] [--count N]"}},
      {"DictReaderCSVResult",
       {[](const Options& o) { return Result(DictReaderCSVResult{}.Run(Asset(o, "text"))); }, "--text F"}},
      {"ReadOxfordDict",
       {[](const Options& o) { return Result(ReadOxfordDict{}.Run(Asset(o, "oxford"))); }, "--oxford F"}},
      {"DictReaderRusJSON",
       {[](const Options& o) { return Result(DictReaderRusJSON{o.Get("filename")}.Run(Asset(o, "text"))); },
        "--text F --filename NAME"}},
      {"CompareDictRusJSON",
       {[](const Options& o) {
          return Result(CompareDictRusJSON{o.Get("filename")}.Run(Asset(o, "dict"), Asset(o, "cleaned")));
        },
        "--dict F --cleaned F --filename NAME"}},
      {"ConvertDictToMyFormat",
       {[](const Options& o) {
          return Result(ConvertDictToMyFormat{o.Get("filename")}.Run(Asset(o, "dict")));
        },
        "--dict F --filename NAME"}},
      {"ReplaceDefRus",
       {[](const Options& o) {
          return Result(ReplaceDefRus{o.Get("filename")}.Run(Asset(o, "my-dict"), Asset(o, "defs")));
        },
        "--my-dict F --defs F --filename NAME"}},
      {"RusDefAdderToMyDict",
       {[](const Options& o) {
          return Result(RusDefAdderToMyDict{o.Get("filename")}.Run(Asset(o, "my-dict"), Asset(o, "dict")));
        },
        "--my-dict F --dict F --filename NAME"}},
      {"RusDefAdderToMyDict2",
       {[](const Options& o) {
          return Result(RusDefAdderToMyDict2{o.Get("filename")}.Run(Asset(o, "defs"), Asset(o, "my-dict")));
        },
        "--defs F --my-dict F --filename NAME"}},
      {"CleanDictByString",
       {[](const Options& o) {
          CleanDictByString t{o.Get("filename"), o.Get("remove")};
          return Result(t.Run(Asset(o, "dict")));
        },
        "--dict F --remove TEXT --filename NAME"}},
      {"CompareDicts",
       {[](const Options& o) {
          return Result(CompareDicts{o.Get("filename")}.Run(Asset(o, "text"), Asset(o, "ref")));
        },
        "--text F --ref F [--filename NAME]"}},
      {"FreqDictWork",
       {[](const Options& o) {
          FreqDictWork t;
          t.filename = o.Get("filename");
          t.minLettersCount = o.Int("min", 6);
          t.maxLettersCount = o.Int("max", 6);
          return Result(t.Run(Asset(o, "text")));
        },
        "--text F [--min N] [--max N] [--filename NAME]"}},
      {"ImportWordNet",
       {[](const Options& o) {
          ExclusionSeed seed;
          // Without --seed-list the seed stays empty but is still handed to the import below. A
          // list that fails to load ends the tool before any source file is read.
          if (o.Has("seed-list") && !seed.Load(Asset(o, "seed-list"))) return 1;
          std::string dir = o.Get("wordnet", "/usr/share/wordnet");
          // Reads one file of the WordNet folder. A missing file throws with its full path, which
          // ends the tool before the import starts.
          auto file = [&](const std::string& n) {
            std::optional<std::string> t = ReadTextFile(dir + "/" + n);
            if (!t) throw InputError("cannot read " + dir + "/" + n);
            return TextAsset{dir + "/" + n, std::move(*t)};
          };
          WordNetImport w;
          w.indexNoun = file("index.noun");
          w.dataNoun = file("data.noun");
          w.cntlist = file("cntlist.rev");
          // --words may be repeated. Each file serves both as a word list and as a validity list,
          // so its text is copied into both.
          for (const std::string& p : o.All("words")) {
            std::optional<std::string> t = ReadTextFile(p);
            if (!t) throw InputError("cannot read " + p);
            w.wordLists.push_back({p, *t});
            w.validityLists.push_back({p, *t});
          }
          w.seed = &seed;
          w.maxLength = o.Int("max-length", 0);
          w.boardMaxLength = o.Int("board-max-length", w.boardMaxLength);
          w.boardMinFreq = o.Float("board-min-freq", 1);
          Lexicon lex;
          // Write() runs only after a successful Run(), so a failed import does not write its
          // half-filled lexicon.
          return Result(w.Run(lex) && lex.Write());
        },
        "[--wordnet DIR] --words F... [--seed-list F] [--max-length N] [--board-max-length N] "
        "[--board-min-freq N]"}},
      {"ImportRussian",
       {[](const Options& o) {
          ExclusionSeed seed;
          // A failed seed list ends the tool early, as in ImportWordNet.
          if (o.Has("seed-list") && !seed.Load(Asset(o, "seed-list"))) return 1;
          RussianImport r;
          r.hunspellDic = Asset(o, "hunspell");
          r.mythes = Asset(o, "mythes");
          r.aspellWords = Asset(o, "aspell");
          r.seed = &seed;
          r.maxLength = o.Int("max-length", 0);
          r.boardMaxLength = o.Int("board-max-length", r.boardMaxLength);
          Lexicon lex;
          // As in ImportWordNet, a failed Run() skips Write().
          return Result(r.Run(lex) && lex.Write());
        },
        "--hunspell ru_RU.dic --mythes th_ru_RU_v2.dat --aspell DUMP [--seed-list F] "
        "[--max-length N] [--board-max-length N]"}},
      {"JoinLevels",
       {[](const Options& o) {
          std::vector<TextAsset> files;
          // The files keep the order of the command line, which is the order JoinLevels starts
          // from. All are read first, so one unreadable file stops the tool before any joining.
          for (const std::string& p : o.All("levels")) {
            std::optional<std::string> t = ReadTextFile(p);
            if (!t) throw InputError("cannot read " + p);
            files.push_back({p, *t});
          }
          std::optional<std::string> joined = JoinLevels(files);
          // joined is tested first, so an empty result is neither dereferenced nor saved.
          return Result(joined && FileSaver::Save(o.Get("file", "crosswords.txt"), *joined));
        },
        "--levels F... [--file NAME]"}},
      {"SharkLevelsGen",
       {SharkLevelsGenCommand,
        "--dict F [--only-words] [--exclude F]... --words F --filename NAME [--iterations N] [--levels N] "
        "[--seed N] (the pirate level list NAME.txt; stops after N levels or when every word is drawn)"}},
      {"GenLevelsFromCrossJson",
       {[](const Options& o) {
          GenLevelsFromCrossJson g;
          g.fileName = o.Get("file");
          return Result(g.Run(Asset(o, "json")));
        },
        "--json F --file NAME (a pirate level list of the level records, last first)"}},
      {"GetRangeWordsForCrabGames",
       {GetRangeWordsCommand,
        "--dict F [--only-words] [--exclude F]... --words F [--min-letters N] [--iterations N] [--seed N] "
        "(rangeWords6: words with their anagram points, lowest first)"}},
      {"FilterWordsForCrabGame",
       {FilterWordsCommand,
        "--dict F [--only-words] [--exclude F]... --words F [--file NAME] [--min-letters N] [--threshold N] "
        "[--current-id N] [--iterations N] [--seed N] (appends the good words not yet in NAME)"}},
      {"GetAll6LetterWords",
       {[](const Options& o) { return LetterWordsCommand(o, o.Has("only-words")); },
        "--text F --filename NAME [--min N] [--max N] [--only-words] [--append]"}},
      {"GetAll6LetterWordsOnly",
       {[](const Options& o) { return LetterWordsCommand(o, true); },
        "--text F --filename NAME [--min N] [--max N] [--append]"}},
      {"GetRandomWord",
       {GetRandomWordCommand, "--text F [--anagrams F] [--check-exist] [--count N] [--seed N] (log only)"}},
      {"AnagramGen",
       {AnagramGenCommand, "--dict F --word W [--min N] [--iterations N] [--seed N] (log only)"}},
      {"DragWordsGen",
       {DragWordsGenCommand,
        "--dict F [--words F] [--exclude F] [--lang ru|en] [--tutor W] [--min N] [--max N] [--count N] "
        "[--seed N] [--file NAME] (the drag-word list: the tutorial word, then COUNT words)"}},
      {"CheckMinigameLists",
       {CheckMinigameListsCommand,
        "--pirate F --drag F --dict F [--min-length N] (pirate levels and drag words against the "
        "dictionary)"}},
      {"CheckLevels",
       {CheckLevelsCommand,
        "--levels F --dict F --exclude F [--lang ru|en] [--min-length N] [--min-levels N] "
        "[--easy-levels N] [--easy-max-words N] [--easy-max-length N]"}},
  };
  return commands;
}

}  // namespace

// Lists the tools of both tables, each table in the order of its names because the maps are
// sorted. The usage text of an entry follows its name.
std::string ToolUsage() {
  std::string s = "usage: tideglass-tools TOOL [options] [--out DIR] [--quiet]\n";
  for (const auto& [name, cmd] : Commands()) s += "  " + name + " " + cmd.second + "\n";
  for (const auto& [name, cmd] : DevToolCommands()) s += "  " + name + " " + cmd.second + "\n";
  return s;
}

// Returns 2 for a missing or unknown tool, for options that do not parse and for an exception;
// otherwise the code is the handler's own.
int RunToolCommand(const std::vector<std::string>& args) {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    std::cout << ToolUsage();
    // The same text is an error when no tool was named and a success when help was asked for.
    return args.empty() ? 2 : 0;
  }
  // A name in Commands() hides the same name among the developer tools. An unknown name falls
  // through to the second table, where the find below misses.
  const ToolCommandTable& table = Commands().count(args[0]) ? Commands() : DevToolCommands();
  auto it = table.find(args[0]);
  if (it == table.end()) {
    std::cerr << "unknown tool " << args[0] << "\n" << ToolUsage();
    return 2;
  }
  std::set<std::string> flags = kFlags;
  // DevToolFlags() is called twice, so it has to return the same set both times for the two
  // iterators to form a range.
  flags.insert(DevToolFlags().begin(), DevToolFlags().end());
  Options o(flags, kOutputNames);
  if (!o.Parse(args)) {
    std::cerr << o.error << "\n";
    return 2;
  }
  std::unique_ptr<engine::Engine> context;
  // An engine that is already running is used as it is. Otherwise one is made for this call, with
  // preferences in memory and no log file, and context destroys it on return.
  if (!engine::Engine::Find()) {
    engine::EngineConfig config;
    config.inMemoryPrefs = true;
    config.logToFile = false;
    config.logToStderr = !o.Has("quiet");
    context = std::make_unique<engine::Engine>(std::move(config));
  }
  // Declared after context, so it is released before an engine made here is destroyed. It has to
  // stay in scope while the handler runs.
  engine::Subscription errors;
  if (o.Has("quiet"))
    errors = engine::Log::AddSink([](const engine::LogEntry& e) {
      // Under --quiet plain entries are dropped, while other levels still reach stderr through
      // this sink.
      if (e.level != engine::LogLevel::Log)
        std::cerr << "[" << engine::LogLevelName(e.level) << "] " << e.text << "\n";
    });
  // The folder setting outlives this call, so it is kept here and put back at the end. A caller
  // running several tools in one process does not inherit the --out of an earlier one.
  std::string previousFolder = FileSaver::FolderSetting();
  if (o.Has("out")) FileSaver::SetFolder(o.Get("out"));
  int code;
  try {
    code = it->second.first(o);
  } catch (const std::exception& e) {
    // The tool's name leads the message, since the text of the exception may name only a file or
    // an option.
    std::cerr << args[0] << ": " << e.what() << "\n";
    code = 2;
  }
  // Reached after a normal return and after a caught exception alike.
  FileSaver::SetFolder(previousFolder);
  return code;
}

}  // namespace tg::tools
