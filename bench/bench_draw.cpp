// The game's frames as a player meets them: the real start-up, the main menu, levels played by swipes and
// the result window over each level, driven by the script of bench/level-script. Each frame's logic and
// drawing are timed together (the script driver's own work between frames is not), and every frame gets
// 1/60 s of game time, so every run does the same work whatever the machine.
//
// Drawn offscreen through SDL's software renderer, and, when a display is set (DISPLAY, as under
// xvfb-run), through a window's renderer as well. A row per renderer and screen: Time is the mean frame,
// p99_ms and max_ms its tail, late the share of frames over 1/60 s, drawn the share that drew anything;
// the "run" rows have the longest frame after the first second of the run (max_ms) and the frame count.
//
//   TG_BENCH_LEVELS=200 xvfb-run -s "-screen 0 1280x1024x24" build/tg_bench --benchmark_filter=Draw
// plays 200 levels (default 10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/game_script_host.h"
#include "app/script_driver.h"
#include "core/scene_names.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdl/backend.h"
#include "engine/sdl/ui_renderer.h"
#include "hub/game_parts.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kDt = 1.0 / 60.0;
constexpr int kMaxFrames = 2'000'000;
const char* const kScreens[] = {"startup", "menu", "level", "window"};

struct Run {
  std::map<std::string, std::vector<double>> frames;  // ms, by the screen the script marked
  std::map<std::string, int> drawn;                   // frames that drew, by screen
  std::vector<double> all;
  std::string error;
};

int Levels() {
  const char* v = std::getenv("TG_BENCH_LEVELS");
  int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 10;
}

std::string LevelScript() {
  std::string cmd = "bash '" TG_SOURCE_DIR "/bench/level-script' " + std::to_string(Levels()) + " ru --marks";
  std::string text;
  if (FILE* pipe = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// "mark NAME": the frames from here on belong to NAME.
tg::StepRegistry Steps(std::string* screen) {
  tg::StepRegistry steps = tg::MakeStepRegistry();
  steps.Register("mark", "mark NAME", [screen](const tg::StepArgs& a, std::string& error) {
    if (a.rest.empty()) error = "expected a screen name";
    return a.rest.empty()
               ? nullptr
               : tg::MakeFrameSequence({[screen, name = a.rest](tg::StepContext&) { *screen = name; }});
  });
  return steps;
}

Run Play(bool windowed) {
  Run run;
  std::string pattern = (fs::temp_directory_path() / "tg-bench-draw-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  {
    std::string screen;
    tg::StepRegistry steps = Steps(&screen);
    tg::ParsedScript parsed = tg::ParseScript(LevelScript(), "level-script", steps);
    if (!parsed.ok()) {
      run.error = parsed.errors.empty() ? "no script" : parsed.errors.front().Format("level-script");
      return run;
    }
    engine::EngineConfig config;
    config.dataDir = dir.string();
    config.headless = !windowed;
    config.logToStderr = false;
    config.seed = 1;
    engine::Engine engine(std::move(config));
    engine::Application::SetSystemLanguage("ru");
    engine::sdl::BackendOptions options;
    options.headless = !windowed;
    options.vsync = false;  // the frame's own time, not the display's
    auto backend = std::make_unique<engine::sdl::Backend>(engine, options);
    if (windowed && !backend->windowed()) {
      run.error = "no window could be opened";
      return run;
    }
    tg::GameScriptHost host(
        [&](const std::string& path, std::string& error) { return backend->Screenshot(path, error); });
    tg::InstallGame();
    engine.scenes().LoadScene(tg::kLogoScene);
    tg::ScriptRunner runner(std::move(parsed.script), host, engine);
    for (int frame = 0; frame < kMaxFrames && !engine.quitRequested(); ++frame) {
      backend->PumpEvents();
      runner.BeforeFrame();
      if (runner.finished()) break;
      const int drawn = backend->renderer().stats().framesDrawn;
      const Clock::time_point start = Clock::now();
      engine.Frame(kDt);
      if (!backend->windowed()) backend->Present();  // a window presents in the frame's render phase
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.frames[screen].push_back(ms);
      run.drawn[screen] += backend->renderer().stats().framesDrawn - drawn;
      run.all.push_back(ms);
    }
    if (runner.failed()) run.error = runner.failure();
    backend.reset();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

const Run& Cached(bool windowed) {
  static std::map<bool, Run> runs;
  auto it = runs.find(windowed);
  if (it == runs.end()) it = runs.emplace(windowed, Play(windowed)).first;
  return it->second;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

void Report(benchmark::State& state, bool windowed, const std::string& screen) {
  const Run& run = Cached(windowed);
  if (!run.error.empty()) {
    state.SkipWithError(run.error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  std::vector<double> frames;
  int drawn = 0;
  for (const auto& [name, count] : run.drawn)
    if (screen == "run" || screen == name) drawn += count;
  if (screen == "run") {
    frames.assign(run.all.begin() + std::min<size_t>(run.all.size(), 60), run.all.end());  // after 1 s
  } else if (auto it = run.frames.find(screen); it != run.frames.end()) {
    frames = it->second;
  }
  const double mean = frames.empty() ? 0
                                     : std::accumulate(frames.begin(), frames.end(), 0.0) /
                                           static_cast<double>(frames.size());
  for (auto _ : state) state.SetIterationTime(mean / 1000);
  const double late = static_cast<double>(
      std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000 * kDt; }));
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["late"] = frames.empty() ? 0 : late / static_cast<double>(frames.size());
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["drawn"] = frames.empty() ? 0 : drawn / static_cast<double>(frames.size());
}

const bool kRegistered = [] {
  std::vector<bool> renderers{false};
  if (const char* display = std::getenv("DISPLAY"); display && *display) renderers.push_back(true);
  for (bool windowed : renderers) {
    std::vector<std::string> screens(std::begin(kScreens), std::end(kScreens));
    screens.push_back("run");
    for (const std::string& screen : screens) {
      std::string name = std::string("BM_Draw/") + (windowed ? "window/" : "software/") + screen;
      benchmark::RegisterBenchmark(name.c_str(),
                                   [windowed, screen](benchmark::State& s) { Report(s, windowed, screen); })
          ->Iterations(1)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
