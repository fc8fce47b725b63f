/*
 * Sets up and tears down an engine context and drives its frames. Frame advances the clocks in
 * time_, applies queued input, then walks the phases in a fixed order, running the hooks of a
 * phase after its built-in step, if it has one. Contexts nest: each remembers the one it replaced,
 * and Current, Find and the Time functions go through g_current. Between frames, NextFrameDue
 * folds the pending work into one deadline.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_runtime.h"

namespace engine {

namespace {
std::atomic<Engine*> g_current{nullptr};

// A variable that is set but empty counts as unset. With neither one usable, the folder is
// relative to the working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tideglass";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tideglass";
  return "./tideglass-data";
}

std::string DefaultAssetsDir() {
  if (const char* dir = std::getenv("TG_ASSETS_DIR"); dir && *dir) return dir;
  return std::string(TG_SOURCE_DIR) + "/assets";
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  previous_ = g_current;
  g_current = this;
  dataDir_ = config_.dataDir.empty() ? DefaultDataDir() : config_.dataDir;
  assetsDir_ = config_.assetsDir.empty() ? DefaultAssetsDir() : config_.assetsDir;
  clock_ = config_.clock ? std::move(config_.clock) : std::make_unique<SystemClock>();
  input_ = std::make_unique<InputState>();
  routines_ = std::make_unique<RoutineScheduler>();
  runtime_ = std::make_unique<SceneRuntime>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  Log::Recent();  // the log's state exists before any other thread can write a line
}

Engine::~Engine() {
  scenes_->DestroyAll();
  routines_->Clear();
  // Hooks go before the services, because their closures may point into them.
  for (auto& hooks : hooks_) hooks.clear();
  // Newest first; a service being destroyed can still reach the ones created before it.
  while (!serviceOrder_.empty()) {
    // Taken out of the list and the table before it is destroyed, so a destructor that looks its
    // own type up finds nothing instead of a half-destroyed object.
    auto entry = std::move(serviceOrder_.back());
    serviceOrder_.pop_back();
    services_.erase(entry.first);
    if (serviceOrder_.empty()) logState_ = nullptr;  // the log's state was the first service
    entry.second.reset();
  }
  scenes_.reset();
  runtime_.reset();
  routines_.reset();
  // Comes last so that the destructors run above can still find this context through Current().
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) std::abort();  // engine code called with no engine context: a programming error
  return *g_current.load();
}

Engine* Engine::Find() { return g_current; }

void Engine::SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
void Engine::SetClock(std::unique_ptr<Clock> clock) {
  if (clock) clock_ = std::move(clock);
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> hook) {
  HookId id = nextHook_++;
  hooks_[static_cast<int>(phase)].push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveHook(HookId id) {
  for (auto& list : hooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
}

Engine::HookId Engine::AddWakeSource(std::function<double()> source) {
  HookId id = nextHook_++;
  wakeSources_.push_back({id, std::move(source)});
  return id;
}

void Engine::RemoveWakeSource(HookId id) {
  std::erase_if(wakeSources_, [id](const WakeSource& s) { return s.id == id; });
}

// With time 10, unscaledTime 30 and scale 0.5, asking for 12 gives 30 + 2 / 0.5 = 34. A time
// already reached is due now, even at scale 0.
double Engine::UnscaledTimeOf(double time) const {
  if (time <= time_.time) return time_.unscaledTime;
  if (time_.timeScale <= 0) return std::numeric_limits<double>::infinity();
  return time_.unscaledTime + (time - time_.time) / time_.timeScale;
}

double Engine::NextFrameDue() {
  const double now = time_.unscaledTime;
  if (frameRequested_ || input_->pending() || runtime_->startsPending() || scenes_->loading()) return now;
  // At now 10 with a wake source at 10.1 the result is 10.1; with nothing due it is 10.25.
  double due = std::min(now + kIdleFrameInterval, UnscaledTimeOf(runtime_->nextDelayedDestroy()));
  due = std::min(due, routines_->NextDue(*this));
  for (const WakeSource& source : wakeSources_) due = std::min(due, source.due());
  return due;
}

void Engine::RunHooks(Phase phase) {
  phase_ = phase;
  auto& list = hooks_[static_cast<int>(phase)];
  if (list.empty()) return;
  // A copy lets hooks add or remove hooks while the list runs: one added now waits for the next
  // run of the phase, and one removed before its turn still runs this time.
  std::vector<Hook> snapshot = list;
  for (auto& h : snapshot) {
    try {
      h.fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("Frame hook failed: ") + e.what());
    }
  }
}

void Engine::Frame(double unscaledDt) {
  inFrame_ = true;
  frameRequested_ = false;
  TimeState& t = time_;
  unscaledDt = std::max(0.0, unscaledDt);
  t.unscaledDeltaTime = unscaledDt;
  t.unscaledTime += unscaledDt;
  // The cap comes before the scale: a 1 s stall gives a deltaTime of 1/3 at scale 1 and 2/3 at
  // scale 2, while unscaledTime moves the full second.
  t.deltaTime = std::min(unscaledDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  ++t.frameCount;

  phase_ = Phase::Input;
  ApplicationState& app = Service<ApplicationState>();
  for (const InputState::AppEvent& ev : input_->Apply()) {
    switch (ev.kind) {
      case AppEventKind::Pause:
        app.paused = ev.value;
        runtime_->BroadcastPause(ev.value);
        app.onPause.Invoke(ev.value);
        break;
      case AppEventKind::Focus:
        app.focused = ev.value;
        runtime_->BroadcastFocus(ev.value);
        app.onFocus.Invoke(ev.value);
        break;
      case AppEventKind::Quit:
        RequestQuit();
        break;
    }
  }
  RunHooks(Phase::Input);
  RunHooks(Phase::Jobs);

  phase_ = Phase::Start;
  runtime_->RunStarts();
  RunHooks(Phase::Start);

  phase_ = Phase::Fixed;
  t.fixedAccumulator += t.deltaTime;
  // By default 0.333 / 0.02 is 16.7, so at most 17 steps run in a frame. The 1e-9 below lets an
  // accumulator that rounding left just short of a step still take it.
  int maxSteps = std::max(1, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime) + 1);
  for (int i = 0; i < maxSteps && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime; ++i) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    runtime_->RunFixedUpdate();
    RunHooks(Phase::Fixed);
    t.inFixedStep = false;
  }
  // At scale 2 a delta of 0.667 leaves 0.327 after 17 steps; that backlog is dropped rather than
  // carried into later frames.
  if (t.fixedAccumulator > t.fixedDeltaTime) t.fixedAccumulator = 0;  // spiral-of-death guard

  phase_ = Phase::Update;
  runtime_->RunUpdate();
  RunHooks(Phase::Update);

  phase_ = Phase::Routines;
  routines_->Tick();
  RunHooks(Phase::Routines);

  RunHooks(Phase::Tweens);

  phase_ = Phase::LateUpdate;
  runtime_->RunLateUpdate();
  RunHooks(Phase::LateUpdate);

  phase_ = Phase::Destroy;
  runtime_->RunDestroys();
  RunHooks(Phase::Destroy);

  phase_ = Phase::Scenes;
  scenes_->ProcessPending();
  RunHooks(Phase::Scenes);

  RunHooks(Phase::Render);

  if (quitRequested_ && !app.quitDispatched) {
    // Set before the broadcast and not cleared here, so later frames do not announce the quit
    // again.
    app.quitDispatched = true;
    runtime_->BroadcastQuit();
    app.onQuit.Invoke();
  }
  inFrame_ = false;
}

namespace Time {
static TimeState& S() { return Engine::Current().time(); }
double deltaTime() { return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime; }
double unscaledDeltaTime() { return S().unscaledDeltaTime; }
double timeScale() { return S().timeScale; }
void SetTimeScale(double scale) { S().timeScale = std::max(0.0, scale); }
double time() { return S().inFixedStep ? S().fixedTime : S().time; }
double unscaledTime() { return S().unscaledTime; }
double realtimeSinceStartup() { return S().unscaledTime; }
double fixedDeltaTime() { return S().fixedDeltaTime; }
// A step of zero or less is ignored, because Frame divides by it and subtracts it to end its loop.
void SetFixedDeltaTime(double dt) {
  if (dt > 0) S().fixedDeltaTime = dt;
}
int frameCount() { return S().frameCount; }
}  // namespace Time

Clock& WallClock() { return Engine::Current().clock(); }

}  // namespace engine
