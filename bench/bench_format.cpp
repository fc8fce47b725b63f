// Text formatting costs: the log lines and counters the game formats every frame, the number
// specifiers of its price and score labels, and the invariant text of doubles it stores.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/format/format.h"
#include "engine/format/invariant.h"

using namespace engine;

namespace {

void BM_FormatLogLine(benchmark::State& state) {
  std::string name = "level_complete";
  int i = 0;
  for (auto _ : state) {
    ++i;
    benchmark::DoNotOptimize(Format("TimeOut for watcher [{0}] time:{1}, ok:{2}", name, i, i % 2 == 0));
  }
}
BENCHMARK(BM_FormatLogLine);

void BM_FormatSpecifiers(benchmark::State& state) {
  double price = 1234.5;
  int i = 0;
  for (auto _ : state) {
    price += 0.25;
    ++i;
    benchmark::DoNotOptimize(
        Format("{0:D2}:{1:D2} {2:F2} {3:N0} {4:0.##}", i % 60, i, price, price * 1000, price / 7));
  }
}
BENCHMARK(BM_FormatSpecifiers);

void BM_DoubleToString(benchmark::State& state) {
  double value = 0.1;
  for (auto _ : state) {
    value *= 1.37;
    if (value > 1e300) value = 0.1;
    benchmark::DoNotOptimize(ToString(value));
  }
}
BENCHMARK(BM_DoubleToString);

}  // namespace
