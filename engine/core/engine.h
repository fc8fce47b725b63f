// The engine context: one per run (one per test), holding every piece of engine state.
//
// Frame order (stable; build steps "one per frame" rely on it):
//   1. Input      queued input and application events are applied and dispatched
//   2. Jobs       main-thread jobs, then web replies
//   3. Start      Start() of components enabled since the last frame (before their first Update)
//   4. Fixed      FixedUpdate() and physics, zero or more fixed steps of fixedDeltaTime
//   5. Update     Update() of every active, enabled, started component
//   6. Routines   waiting routines whose condition holds are resumed
//   7. Tweens     tweens and delayed calls advance
//   8. LateUpdate LateUpdate() of every active, enabled, started component
//   9. Destroy    deferred Destroy() calls are carried out
//  10. Scenes     a requested scene load is activated
//  11. Render     the frame is drawn (nothing in headless runs)
// Services hook into the phases with AddHook; within a phase hooks run in the order they were added.
//
// A still screen costs nothing: a front-end may sleep between frames until NextFrameDue(), the unscaled
// time (on Time::unscaledTime's clock) by which the next frame must run. That is now while anything asked
// for a frame (RequestFrame: the picture changed, input came), input is queued, a component waits for its
// Start or a routine polls; else the earliest time a waiting routine, a delayed destroy or a wake source
// (tweens, delayed calls, main-thread jobs, web transfers) asks for; and never later than
// kIdleFrameInterval from now, so that what counts time in Update sees it pass in steps below
// maximumDeltaTime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/object.h"

namespace engine {

class SceneRuntime;
class SceneManager;
class RoutineScheduler;
class InputState;

enum class Phase { Input, Jobs, Start, Fixed, Update, Routines, Tweens, LateUpdate, Destroy, Scenes, Render, Count };

struct EngineConfig {
  std::string dataDir;            // empty: $XDG_DATA_HOME/tideglass, else ~/.local/share/tideglass
  std::string assetsDir;          // empty: $TG_ASSETS_DIR, else the source tree's assets/
  bool inMemoryPrefs = false;     // tests keep preferences in memory
  bool headless = true;
  bool logToStderr = true;
  bool logToFile = true;
  std::optional<int> seed;        // seeds the global random generator
  std::unique_ptr<Clock> clock;   // null: the system clock
};

struct TimeState {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double fixedAccumulator = 0;
  int frameCount = 0;
  bool inFixedStep = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* Find();

  // Runs one frame of `unscaledDt` real seconds.
  void Frame(double unscaledDt);

  using HookId = uint64_t;
  HookId AddHook(Phase phase, std::function<void()> hook);
  void RemoveHook(HookId id);

  // How long a still screen may go without a frame (see the top of this file).
  static constexpr double kIdleFrameInterval = 0.25;
  // The next frame at once. Cleared when a frame begins, so a request made in one frame asks for the next.
  void RequestFrame() { frameRequested_ = true; }
  // A source answers the unscaled time it wants the next frame by (+infinity: none).
  HookId AddWakeSource(std::function<double()> source);
  void RemoveWakeSource(HookId id);
  double NextFrameDue();
  // The unscaled time at which the scaled clock (Time::time) reaches `time` at the current time scale;
  // +infinity while time stands still.
  double UnscaledTimeOf(double time) const;

  // A per-context service, created on first use with this engine and destroyed with it (in reverse
  // order of creation, after every scene object is gone).
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second);
    auto holder = std::make_unique<Holder<T>>(*this);
    T* raw = &holder->value;
    serviceOrder_.emplace_back(std::type_index(typeid(T)), std::move(holder));
    services_.emplace(std::type_index(typeid(T)), raw);
    return *raw;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  const EngineConfig& config() const { return config_; }
  const std::string& dataDir() const { return dataDir_; }
  const std::string& assetsDir() const { return assetsDir_; }
  void SetDataDir(std::string dir);

  ObjectRegistry& objects() { return objects_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock);
  SceneRuntime& runtime() { return *runtime_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  InputState& input() { return *input_; }
  Phase phase() const { return phase_; }
  bool inFrame() const { return inFrame_; }

  // The log's state, set once at construction so that other threads can reach it without the
  // service table.
  void* logState() const { return logState_; }
  void SetLogState(void* state) { logState_ = state; }

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

 private:
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <class T>
  struct Holder final : ServiceBase {
    explicit Holder(Engine& e) : value(e) {}
    T value;
  };
  struct Hook {
    HookId id;
    std::function<void()> fn;
  };

  void RunHooks(Phase phase);

  EngineConfig config_;
  std::string dataDir_;
  std::string assetsDir_;
  Engine* previous_ = nullptr;
  ObjectRegistry objects_;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  std::vector<std::pair<std::type_index, std::unique_ptr<ServiceBase>>> serviceOrder_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<Hook> hooks_[static_cast<int>(Phase::Count)];
  struct WakeSource {
    HookId id;
    std::function<double()> due;
  };
  std::vector<WakeSource> wakeSources_;
  HookId nextHook_ = 1;
  bool frameRequested_ = true;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneRuntime> runtime_;
  std::unique_ptr<SceneManager> scenes_;
  Phase phase_ = Phase::Input;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  void* logState_ = nullptr;
};

// Unity-style reads of the current context's time.
namespace Time {
double deltaTime();
double unscaledDeltaTime();
double timeScale();
void SetTimeScale(double scale);
double time();
double unscaledTime();
double realtimeSinceStartup();
double fixedDeltaTime();
void SetFixedDeltaTime(double dt);
int frameCount();
}  // namespace Time

// The wall clock of the current context.
Clock& WallClock();

}  // namespace engine
