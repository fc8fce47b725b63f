// The headless test world: a fresh engine context per test with in-memory preferences, a manual wall
// clock, a seeded random generator and GUIDs, a captured log and a record of the sounds started. Frames
// are stepped by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace engine::testing {

class World {
 public:
  struct Options {
    double dt = 1.0 / 60.0;
    int seed = 12345;
    double utc = 1798243200.0;  // 2026-12-26 00:00 UTC
    int utcOffsetSeconds = 0;
    bool inMemoryPrefs = true;
    bool logToStderr = false;
    bool logToFile = false;
    std::string dataDir;    // empty: a fresh temporary folder, removed with the world
    std::string assetsDir;  // empty: the engine's default
  };

  World();
  explicit World(Options options);
  ~World();

  Engine& engine() { return *engine_; }
  ManualClock& clock() { return *clock_; }
  const std::string& dataDir() const { return dataDir_; }

  // One frame of the current dt (real seconds; game time is scaled by the time scale).
  void Step();
  void Step(int frames);
  // Frames until `seconds` of real time have passed.
  void StepFor(double seconds);
  // Steps until the predicate holds (checked before each frame); false if maxFrames ran out.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 10000);

  double dt() const { return dt_; }
  void SetDeltaTime(double dt) { dt_ = dt; }
  void SetTimeScale(double scale);

  // Input and application events, applied at the next frame.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Down in the next frame, up in the one after.
  void TapKey(KeyCode key);
  void Pause(bool paused);
  void Focus(bool focused);
  void Quit();

  bool Logged(const std::string& fragment) const;
  size_t LogCount(LogLevel level) const;
  // How often the clip of that id has started in this world (heard or not: a headless world is silent).
  int SoundsPlayed(const std::string& clipId) const;

 private:
  std::string dataDir_;
  bool ownsDataDir_ = false;
  double dt_;
  ManualClock* clock_ = nullptr;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
