/*
 * Maps developer command names to handlers and usage texts. A handler turns the options into a
 * loader or tool, feeds it the text of the named files and prints the answer. Its return value is
 * the exit code, 0 for success and 1 when a lookup, search or save fails, while unusable options
 * throw InputError. Steps and BatchCommand are templates, so that tools with the same buttons or
 * batch fields can share one driver.
 */
#include "tools/dev_tool_commands.h"

#include <iostream>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/text/strings.h"
#include "tools/crossword_gen.h"
#include "tools/file_saver.h"
#include "tools/html_dict_readers.h"
#include "tools/words_loader.h"

namespace tg::tools {
namespace {

std::string Required(const ToolOptions& o, const std::string& name) {
  if (o.Get(name).empty()) throw InputError("the option --" + name + " is required");
  return o.Get(name);
}

// Tags from the command line replace the tool's defaults; they are not added to them.
std::vector<std::string> SpanTags(const ToolOptions& o, std::vector<std::string> defaults) {
  return o.Has("span-tag") ? o.All("span-tag") : defaults;
}

// The order list: --order F, else the language's list under --assets.
std::string OrderText(const ToolOptions& o) {
  // --order wins when both sources are given, so --assets and --lang are then not looked at.
  if (o.Has("order")) return Asset(o, "order").text;
  const std::string folder = WordsLoader::GetFolderByGameLanguage(o.Get("lang", "ru"));
  if (!o.Has("assets") || folder.empty())
    throw InputError("the option --order (a file), or --assets DIR with --lang ru|en, is required");
  const std::string path = o.Get("assets") + "/" + folder + "/" + WordsLoader::kOrderAsset + ".txt";
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) throw InputError("cannot read " + path);
  return *text;
}

WordsLoader Levels(const ToolOptions& o) {
  WordsLoader l;
  l.wordsTextAsset = Asset(o, "levels").text;
  // The order list is optional here, because lookups by word or id work without it; a caller that
  // needs it checks for it.
  if (o.Has("order") || o.Has("assets")) l.orderTextAsset = OrderText(o);
  return l;
}

// Applies each --step (next, prev, last) in order.
template <class T>
void Steps(const ToolOptions& o, T& target, bool withLast) {
  for (const std::string& step : o.All("step")) {
    if (step == "next") {
      target.NextButton();
    } else if (step == "prev") {
      target.PrevButton();
    } else if (step == "last" && withLast) {
      // withLast is known only at run time, so the requires test is what lets this template
      // compile for a T without LastButton.
      if constexpr (requires { target.LastButton(); }) target.LastButton();
    } else {
      throw InputError("--step takes next, prev" + std::string(withLast ? " or last" : "") + ", not " + step);
    }
  }
}

int CrosswordGenCommand(const ToolOptions& o) {
  // Seeded before the search, with 0 as the default, so that runs with the same options start from
  // the same random state.
  engine::Random::InitState(o.Int("seed", 0));
  // gen keeps a raw pointer to the loader, so the loader is declared first and outlives it.
  WordsLoader loader;
  loader.anagrammsTextAsset = Asset(o, "groups").text;
  loader.loadAnagramm = o.Get("group");
  CrosswordGen gen;
  gen.loader = &loader;
  gen.searchIterations = o.Int("search-iterations", gen.searchIterations);
  gen.gridSize = o.Int("grid", gen.gridSize);
  if (gen.gridSize < 3 || gen.gridSize > kMaxBoardSide)
    throw InputError("--grid must be from 3 to " + std::to_string(kMaxBoardSide) + ", not " + o.Get("grid"));
  const std::string sortBy = o.Get("sort-by", "maxIntersections");
  // Checked by name, since the choice below would turn a misspelt mode into maxIntersections.
  if (sortBy != "maxIntersections" && sortBy != "minBounds")
    throw InputError("--sort-by takes maxIntersections or minBounds, not " + sortBy);
  gen.sortBy =
      sortBy == "minBounds" ? CrosswordGen::SortBy::minBounds : CrosswordGen::SortBy::maxIntersections;
  gen.maxLengthFirst = o.Has("max-length-first");
  gen.fileSaveName = o.Get("file", "crosses.txt");
  std::vector<int> chosen = o.Ints("layout");
  // Negative numbers are refused before the search starts; the upper limit can be tested only
  // after it, when the number of layouts is known.
  for (int layout : chosen)
    if (layout < 0) throw InputError("--layout counts from 0, not " + std::to_string(layout));
  if (chosen.empty()) chosen.push_back(0);

  // Start has to come first: it loads the title words the steps move through.
  gen.Start();
  Steps(o, gen, /*withLast=*/true);
  if (!gen.Run()) return 1;
  if (o.Has("resort-by")) {
    const std::string resort = o.Get("resort-by");
    if (resort != "maxIntersections" && resort != "minBounds")
      throw InputError("--resort-by takes maxIntersections or minBounds, not " + resort);
    gen.sortBy =
        resort == "minBounds" ? CrosswordGen::SortBy::minBounds : CrosswordGen::SortBy::maxIntersections;
    // The stable sort works on the order of the first one: after maxIntersections, a resort by
    // minBounds leaves layouts of equal width plus height ordered by crossings.
    gen.ReSorted();
  }
  for (int layout : chosen) {
    // NextSorted stops at the last layout, so without this test the loop below would never reach a
    // larger number. With two layouts the last valid number is 1. Layouts exported earlier in the
    // list stay in the file.
    if (layout >= static_cast<int>(gen.layouts().size())) {
      engine::Log::Error("layout " + std::to_string(layout) + " was asked for; the run found " +
                         std::to_string(gen.layouts().size()));
      return 1;
    }
    while (gen.currentLayout() < layout) gen.NextSorted();
    while (gen.currentLayout() > layout) gen.PrevSorted();
    std::cout << gen.FillGrid();
    if (!gen.Export()) return 1;
  }
  std::cout << gen.layouts().size() << " layouts of " << gen.titleWord << "\n";
  return 0;
}

int LoadWordsCommand(const ToolOptions& o) {
  WordsLoader l = Levels(o);
  std::optional<PlayerWordsData> record;
  // Each Has adds 0 or 1: --word together with --id makes 2 and is refused, as is a call with
  // none.
  const int queries = o.Has("word") + o.Has("position") + o.Has("id");
  if (queries != 1) throw InputError("give one of --word W, --position N, --id S");
  if (o.Has("word")) {
    // The word travels in the loadWords field, so it is set before the call, and -1 is passed in
    // place of a position.
    l.loadWords = o.Get("word");
    record = l.LoadWords(-1);
  } else if (o.Has("position")) {
    if (!o.Has("order") && !o.Has("assets")) throw InputError("--position needs the order list (--order F)");
    const int position = o.Int("position", 0);
    if (position < 0) throw InputError("--position counts from 0, not " + o.Get("position"));
    record = l.LoadWords(position);
  } else {
    record = l.LoadWords(o.Get("id"));
  }
  if (!record) {
    engine::Log::Error("no such level in " + o.Get("levels"));
    return 1;
  }
  std::cout << ToJson(*record) << "\n";
  return 0;
}

int OrderListCommand(const ToolOptions& o) {
  WordsLoader l;
  l.orderTextAsset = OrderText(o);
  const int queries = o.Has("position") + o.Has("id") + o.Has("next") + o.Has("prev");
  if (queries != 1) throw InputError("give one of --position N, --id S, --next S, --prev S");
  // Exactly one of these tests holds, as the count above made sure. GetRealID goes from position
  // to id and GetOrderID from id to position; the answer is printed as returned, and the exit code
  // is 0 whatever it is.
  if (o.Has("position")) std::cout << l.GetRealID(o.Int("position", 0)) << "\n";
  if (o.Has("id")) std::cout << l.GetOrderID(o.Get("id")) << "\n";
  if (o.Has("next")) std::cout << l.GetNear(o.Get("next"), true) << "\n";
  if (o.Has("prev")) std::cout << l.GetNear(o.Get("prev"), false) << "\n";
  return 0;
}

int LoadAnagrammsCommand(const ToolOptions& o) {
  WordsLoader l;
  l.anagrammsTextAsset = Asset(o, "groups").text;
  if (!o.Has("group")) {
    l.LoadTitleWords();
    for (const std::string& w : l.titleWords) std::cout << w << "\n";
    return 0;
  }
  l.loadAnagramm = o.Get("group");
  std::optional<std::vector<std::string>> group = l.LoadAnagramms();
  // Only a missing group is an error; a group without words prints an empty line and succeeds.
  if (!group) {
    engine::Log::Error("No anagram group \"" + l.loadAnagramm + "\" in " + o.Get("groups"));
    return 1;
  }
  std::cout << engine::Join(*group, ",") << "\n";
  return 0;
}

int CrosswordLoaderCommand(const ToolOptions& o) {
  WordsLoader l = Levels(o);
  if (l.orderTextAsset.empty() && !o.Has("order") && !o.Has("assets"))
    throw InputError("the option --order (a file) is required");
  CrosswordLoader viewer;
  viewer.loader = &l;
  viewer.currentID = o.Int("position", 0);
  if (viewer.currentID < 0) throw InputError("--position counts from 0, not " + o.Get("position"));
  bool shown = viewer.Load();
  for (const std::string& step : o.All("step")) {
    if (step != "next" && step != "prev") throw InputError("--step takes next or prev, not " + step);
    // Only the last result decides the outcome: a step that fails is forgotten when a later one
    // shows a level.
    shown = step == "next" ? viewer.NextButton() : viewer.PrevButton();
  }
  if (!shown) return 1;
  std::cout << viewer.View() << viewer.maxWord << "\n";
  return 0;
}

// A batch extractor of the dump: its name, span classes and batch from the options.
template <class T>
int BatchCommand(const ToolOptions& o, T t) {
  // t comes in by value with its own defaults and any flags the caller set; only the fields common
  // to the batch tools are filled here.
  t.filename = Required(o, "filename");
  t.spanTags = SpanTags(o, t.spanTags);
  t.start = o.Int("start", 0);
  t.count = o.Int("count", 2);
  return Result(t.Run(Asset(o, "text")));
}

// The example tools read one line: the first of the file.
std::string Example(const ToolOptions& o) {
  std::vector<std::string> lines = engine::SplitLines(Asset(o, "example").text);
  // front() on an empty vector is undefined, so a file without lines gives an empty example.
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

const std::set<std::string>& DevToolFlags() {
  static const std::set<std::string> flags = {"exclude-vulgar", "short-def"};
  return flags;
}

const ToolCommandTable& DevToolCommands() {
  // A new command needs its name, a handler from ToolOptions to an exit code, and a usage text;
  // the lambdas capture nothing because what they need comes from the options.
  static const ToolCommandTable commands = {
      {"CrosswordGen",
       {CrosswordGenCommand,
        "--groups F [--group TITLE] [--step next|prev|last]... [--grid N] [--sort-by "
        "maxIntersections|minBounds] "
        "[--resort-by MODE] [--max-length-first] [--search-iterations N] [--seed N] [--layout N]... "
        "[--file NAME] (appends each chosen layout to NAME)"}},
      {"LoadWords",
       {LoadWordsCommand,
        "--levels F (--word W | --id S | --position N (--order F | --assets DIR [--lang ru|en])) "
        "(prints the level record)"}},
      {"OrderList",
       {OrderListCommand,
        "(--order F | --assets DIR [--lang ru|en]) (--position N | --id S | --next S | --prev S)"}},
      {"LoadAnagramms",
       {LoadAnagrammsCommand, "--groups F [--group TITLE] (the group's words, or every title word)"}},
      {"CrosswordLoader",
       {CrosswordLoaderCommand,
        "--levels F (--order F | --assets DIR [--lang ru|en]) [--position N] [--step next|prev]... "
        "(prints the level's grid and its longest word)"}},
      {"DictReaderComplete",
       {[](const ToolOptions& o) {
          DictReaderComplete t;
          // Set before the hand-over, because BatchCommand also serves a tool that is given no
          // such flag.
          t.excludeVulgar = o.Has("exclude-vulgar");
          return BatchCommand(o, t);
        },
        "--text F --filename NAME [--start N] [--count N] [--exclude-vulgar] [--span-tag CLASS]..."}},
      {"DictReaderRemovedSpansComplete",
       {[](const ToolOptions& o) { return BatchCommand(o, DictReaderRemovedSpansComplete{}); },
        "--text F --filename NAME [--start N] [--count N] [--span-tag CLASS]..."}},
      {"SpanReader",
       {[](const ToolOptions& o) {
          SpanReader r;
          r.spanTags = SpanTags(o, r.spanTags);
          r.shortDef = o.Has("short-def");
          std::cout << r.Run(Example(o)) << "\n";
          return 0;
        },
        "--example F [--short-def] [--span-tag CLASS]... (the entry of the file's first line)"}},
      {"SpanRemover",
       {[](const ToolOptions& o) {
          SpanRemover r;
          r.spanTags = SpanTags(o, r.spanTags);
          for (const std::string& t : r.Run(Example(o))) std::cout << t << "\n";
          return 0;
        },
        "--example F [--span-tag CLASS]... (the stages of the file's first line)"}},
  };
  return commands;
}

}  // namespace tg::tools
