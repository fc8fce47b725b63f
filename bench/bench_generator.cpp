// Crossword levels generated per second on the Russian data: the board nouns of the shipped Russian
// level file as the dictionary and its six-letter words as base words, with the settings of the
// largest levels (five or six words, length quotas). Items per second is levels per second.
#include <benchmark/benchmark.h>

#include <set>

#include "engine/testing/world.h"
#include "engine/text/utf8.h"
#include "tools/file_saver.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_cross.h"
#include "tools/gen_cross_controller.h"
#include "tools/gen_random_word.h"
#include "tools/level_file_tools.h"

namespace {

void BM_GenerateRussianLevels(benchmark::State& state) {
  engine::testing::World world;
  std::string path = std::string(TG_SOURCE_DIR) + "/assets/words_rus/crosswords.txt";
  std::optional<std::string> text = tg::tools::ReadTextFile(path);
  if (!text) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  std::set<std::string> nouns;
  for (const tg::tools::PlayerWordsData& d : tg::tools::ParseLevels({path, *text}, "\r\n"))
    for (const tg::tools::Word& w : d.words) nouns.insert(w.text);
  std::string dict, bases;
  for (const std::string& w : nouns) {
    dict += w + "\n";
    if (engine::Utf8Length(w) == 6) bases += w + "\n";
  }
  tg::tools::GenAnagramms anagramms;
  anagramms.dictIncludesOnlyWords = true;
  anagramms.Load(dict);
  tg::tools::GenRandomWord randomWord;
  randomWord.Load(bases);
  tg::tools::GenCross cross;
  cross.sortBy = tg::tools::GenCross::SortBy::minBoundsMaxIntersections;
  tg::tools::GenCrossController c;
  c.genAnagramms = &anagramms;
  c.genRandomWord = &randomWord;
  c.genCross = &cross;
  c.minWordsInCross = 6;
  c.maxWordsInCross = 6;
  c.minLetters = 3;
  c.disableSortWordsByLenght = false;
  anagramms.excludeDict = &c.excludeDict;
  int64_t levels = 0;
  for (auto _ : state) {
    if (!c.Gen()) {
      state.SkipWithError("no layout");
      return;
    }
    benchmark::DoNotOptimize(cross.ExportRecord());
    ++levels;
  }
  state.SetItemsProcessed(levels);
}
BENCHMARK(BM_GenerateRussianLevels)->Unit(benchmark::kMillisecond);

}  // namespace
