// The game: a window (or a headless run) with the game's start-up scenes (or the engine's demo scene),
// and the scripted driver for end-to-end checks.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/demo_scene.h"
#include "app/game_script_host.h"
#include "app/gen_crosswords_scene.h"
#include "app/script_driver.h"
#include "core/scene_names.h"
#include "engine/core/application.h"
#include "engine/core/data_folder_lock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "hub/game_parts.h"
#ifdef TG_HAVE_SDL
#include "engine/sdl/backend.h"
#endif

namespace {

// The wall clock of a --frame-clock run: the real time at the start, then the frames' unscaled time, so
// that the waits of a headless script (which take no real time) pass on the stored timers as well.
class FrameClock final : public engine::Clock {
 public:
  explicit FrameClock(engine::Engine& engine) : engine_(engine), start_(system_.UtcNow()) {}
  double UtcNow() const override { return start_ + engine_.time().unscaledTime; }
  int UtcOffsetSeconds(double utc) const override { return system_.UtcOffsetSeconds(utc); }

 private:
  engine::Engine& engine_;
  engine::SystemClock system_;
  double start_;
};

constexpr double kHeadlessDt = 1.0 / 60.0;
constexpr int kFolderInUse = 3;  // the exit code of a run that found its data folder held by another

int Run(const tg::AppOptions& options) {
  tg::StepRegistry steps = tg::MakeStepRegistry();
  std::optional<tg::Script> script;
  if (!options.script.empty()) {
    tg::ParsedScript parsed = tg::LoadScript(options.script, steps);
    if (!parsed.ok()) {
      for (const tg::ScriptError& e : parsed.errors)
        std::fprintf(stderr, "%s\n", e.Format(options.script).c_str());
      return 2;
    }
    script = std::move(parsed.script);
  }

  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  config.headless = options.headless;
  config.seed = options.seed;
  engine::Engine engine(std::move(config));
  if (options.frameClock) engine.SetClock(std::make_unique<FrameClock>(engine));
  // Before the first line of the log, which belongs to the run that holds the folder.
  const engine::DataFolderLock& lock = engine.Service<engine::DataFolderLock>();
  if (lock.status() == engine::DataFolderLock::Status::busy) {
    engine::Log::Error("Tideglass is already running on the data folder " + engine.dataDir() +
                       (lock.holder() ? " (process " + std::to_string(lock.holder()) + ")" : std::string()) +
                       ": this run stops, so as not to write over its progress. Close the other one, or start"
                       " this one with another --data-dir.");
    return kFolderInUse;
  }
  if (lock.status() == engine::DataFolderLock::Status::unavailable)
    engine::Log::Warning("Cannot lock the data folder (" + lock.path() + ": " + lock.why() +
                         "); a second run on it would not be noticed");
  engine::Application::SetSystemLanguage(options.language.empty() ? tg::DesktopLanguage() : options.language);
  engine::Log::Info("Tideglass " + engine::Application::version() + " (" +
                    (options.headless ? "headless" : "desktop") + ", language " +
                    engine::Application::systemLanguage() + ", data in " + engine.dataDir() + ")");

#ifdef TG_HAVE_SDL
  engine::sdl::BackendOptions backendOptions;
  backendOptions.headless = options.headless;
  auto backend = std::make_unique<engine::sdl::Backend>(engine, backendOptions);
  tg::GameScriptHost host(
      [&backend](const std::string& path, std::string& error) { return backend->Screenshot(path, error); });
#else
  if (!options.headless) engine::Log::Warning("Built without SDL: running headless");
  tg::GameScriptHost host(nullptr);
#endif

  if (options.demo) {
    tg::RegisterDemoScene(engine.scenes());
    engine.scenes().LoadScene(tg::kDemoScene);
  } else {
    tg::InstallGame();
    tg::RegisterGenCrosswordsScene(engine.scenes());
    engine.scenes().LoadScene(tg::kLogoScene);
  }

  std::unique_ptr<tg::ScriptRunner> runner;
  if (script) runner = std::make_unique<tg::ScriptRunner>(std::move(*script), host, engine);
  const bool limited = options.frames || options.seconds;
  const bool paced = !engine.config().headless;
  int exitCode = 0;
  double dt = kHeadlessDt;
  int frames = 0;
  while (!engine.quitRequested()) {
#ifdef TG_HAVE_SDL
    backend->PumpEvents();
#endif
    if (runner) {
      runner->BeforeFrame();
      if (runner->failed()) {
        std::fprintf(stderr, "%s\n", runner->failure().c_str());
        engine::Log::Error("Script failed: " + runner->failure());
        exitCode = 1;
        engine::Application::Quit();
      } else if (runner->finished() && !limited) {
        engine::Application::Quit();  // a scripted run ends with its script, in a window as well
      }
    }
    // The last frame is asked to quit before it runs, so that it dispatches the quit callbacks.
    if ((options.frames && frames + 1 >= *options.frames) ||
        (options.seconds && engine.time().unscaledTime + dt + 1e-9 >= *options.seconds))
      engine::Application::Quit();
    engine.Frame(dt);
    ++frames;
#ifdef TG_HAVE_SDL
    if (paced) dt = backend->Pace();
#endif
  }

  if (!options.screenshot.empty()) {
    std::string error;
    if (!host.Screenshot(options.screenshot, error)) {
      std::fprintf(stderr, "cannot save the screenshot %s: %s\n", options.screenshot.c_str(), error.c_str());
      if (exitCode == 0) exitCode = 1;
    }
  }
#ifdef TG_HAVE_SDL
  backend.reset();
#endif
  return exitCode;
}
}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<tg::AppOptions> options =
      tg::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "tideglass: %s\n%s", error.c_str(), tg::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", tg::Usage().c_str());
    return 0;
  }
  return Run(*options);
}
