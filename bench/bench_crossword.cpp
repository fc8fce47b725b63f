// Crossword data: loading a level of a 5,000-line level file (first and last level, from a fresh
// loader that reads the file and from a loader that holds it), and word lookups in a 100,000-word
// dictionary with the dictionary's load time and the memory its index takes; word checks in the shipped
// dictionaries beside a plain hash set of the same words.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/game_language.h"
#include "crossword/anagram_loader.h"
#include "crossword/dictionary_manager.h"
#include "crossword/level_record.h"
#include "engine/random/random.h"
#include "engine/testing/world.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 5000;
constexpr int kDictionaryWords = 100000;

// A world over an assets folder with a 5,000-line Russian level file and a 100,000-word dictionary.
struct BenchAssets {
  fs::path dir;
  std::vector<std::string> words;  // the dictionary's words, in file order
  std::unique_ptr<engine::testing::World> world;

  BenchAssets() {
    std::string pattern = (fs::temp_directory_path() / "tg-bench-cross-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    engine::testing::World::Options options;
    options.assetsDir = dir.string();
    world = std::make_unique<engine::testing::World>(options);
    fs::create_directories(dir / "words_rus");
    std::ofstream levels(dir / "words_rus/crosswords.txt", std::ios::binary);
    for (int i = 0; i < kLevels; ++i) {
      tg::PlayerWordsData level;
      level.id = std::to_string(i);
      level.sizeX = level.sizeY = 10;
      for (const char* w : {"собака", "сбор", "кабан", "сок", "бок", "оса"})
        level.words.emplace_back(w, i % 7, static_cast<int>(level.words.size()), tg::Direction::horizontal);
      levels << tg::ToJson(level) << "\r\n";
    }
    engine::Random::InitState(7);
    const std::u32string alphabet = U"абвгдежзийклмнопрстуфхцчшщъыьэюя";
    std::ofstream dict(dir / "words_rus/dict.txt", std::ios::binary);
    for (int i = 0; i < kDictionaryWords; ++i) {
      std::u32string w;
      const int length = engine::Random::Range(3, 9);
      for (int k = 0; k < length; ++k) w += alphabet[engine::Random::Range(0, int(alphabet.size()))];
      words.push_back(engine::U32ToUtf8(w));
      dict << words.back() << ":слово, запись, статья\n";
    }
    std::ofstream(dir / "words_rus/additionalDict.txt") << "";
    std::ofstream(dir / "words_rus/excludeDict.txt") << "";
  }
  ~BenchAssets() {
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

BenchAssets& Assets() {
  static BenchAssets assets;
  return assets;
}

// Reads the file, finds its repeat point and loads level N.
void BM_LoadLevelFromFile(benchmark::State& state) {
  Assets();
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tg::AnagramLoader loader;
    loader.Setup();
    benchmark::DoNotOptimize(loader.LoadWords(level));
  }
}
BENCHMARK(BM_LoadLevelFromFile)->Arg(1)->Arg(kLevels)->Unit(benchmark::kMillisecond);

// Level N from a loader that holds the file.
void BM_LoadLevelHeld(benchmark::State& state) {
  Assets();
  const int level = static_cast<int>(state.range(0));
  tg::AnagramLoader loader;
  loader.Setup();
  for (auto _ : state) benchmark::DoNotOptimize(loader.LoadWords(level));
}
BENCHMARK(BM_LoadLevelHeld)->Arg(1)->Arg(kLevels)->Unit(benchmark::kMicrosecond);

// Builds the dictionary; "indexBytes" is the heap the finished index holds.
void BM_DictionaryLoad(benchmark::State& state) {
  Assets();
  size_t bytes = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto dict = std::make_unique<tg::DictionaryManager>(tg::GameLanguage::Russian);
    bytes = mallinfo2().uordblks - before;
    benchmark::DoNotOptimize(dict->wordsBase.size());
  }
  state.counters["indexBytes"] = static_cast<double>(bytes);
  state.counters["words"] = kDictionaryWords;
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond);

// One CheckWordExist over the words of the dictionary (hits) or the same words with an extra letter
// (mostly misses), round robin.
void BM_DictionaryLookup(benchmark::State& state) {
  BenchAssets& assets = Assets();
  const bool hits = state.range(0) == 1;
  tg::DictionaryManager dict(tg::GameLanguage::Russian);
  std::vector<std::string> probes;
  for (size_t i = 0; i < assets.words.size(); i += 97)
    probes.push_back(hits ? assets.words[i] : assets.words[i] + "ъ");
  size_t i = 0;
  int64_t found = 0;
  for (auto _ : state) {
    found += dict.CheckWordExist(probes[i]);
    if (++i == probes.size()) i = 0;
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DictionaryLookup)->ArgName("hit")->Arg(1)->Arg(0);

// Word checks in the shipped dictionary of a language (en 0: Russian, 1: English): every 7th word the
// check accepts (hit 1), or the same with a letter added (hit 0), in a shuffled order. as 0: a plain
// std::unordered_set of the accepted words looks the words up as they are listed (lower-case), the floor
// of any lookup; as 1: the check gets them as listed; as 2: as the wheel types them (upper-case).
void BM_WordCheck(benchmark::State& state) {
  const bool english = state.range(0) == 1, hits = state.range(1) == 1;
  const int64_t as = state.range(2);
  engine::testing::World world;  // the shipped assets
  tg::DictionaryManager dict(english ? tg::GameLanguage::English : tg::GameLanguage::Russian);
  std::unordered_set<std::string> set;
  for (const std::string& line : engine::SplitLines(dict.LoadWordsBase().value_or("")))
    if (std::optional<tg::WordDict> entry = tg::DictionaryManager::GetWordDictFromTextLine(line))
      if (dict.CheckWordExist(entry->word)) set.insert(entry->word);
  std::vector<std::string> probes;
  size_t n = 0;
  for (const std::string& word : set)
    if (n++ % 7 == 0) probes.push_back(hits ? word : word + (english ? "q" : "ъ"));
  if (as == 2)
    for (std::string& probe : probes) probe = engine::ToUpperUtf8(probe);
  // In no order of either container's memory.
  engine::Random::InitState(7);
  for (size_t k = probes.size(); k > 1; --k)
    std::swap(probes[k - 1], probes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(k)))]);
  size_t i = 0;
  int64_t found = 0;
  for (auto _ : state) {
    const bool hit = as == 0 ? set.count(probes[i]) == 1 : dict.CheckWordExist(probes[i]);
    found += hit;
    // The next probe depends on this answer, as the game's next check waits for its swipe: every
    // check is timed from its start to its answer, not overlapped with the next one.
    i += 1 + hit;
    if (i >= probes.size()) i -= probes.size();
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WordCheck)->ArgNames({"en", "hit", "as"})->ArgsProduct({{0, 1}, {1, 0}, {0, 1, 2}});

}  // namespace
