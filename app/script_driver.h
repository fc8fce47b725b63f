// The scripted driver: a text file of steps, one a line, run in order between frames.
//
//   # comments and blank lines are skipped
//   wait 0.5
//   tap PlayButton
//   expect-log Demo: PlayButton clicked
//
// The built-in steps (times are unscaled seconds of frames, so a headless run waits no real time):
//   wait SECONDS            let that much time go by
//   wait-scene NAME         until NAME is the active scene
//   wait-object NAME|PATH   until an active object of that name or path exists (GameObject::Find)
//   tap NAME|PATH           press and release at the centre of the topmost such object, over two frames
//   tap X Y                 the same at a point in canvas units (origin at the canvas's bottom-left)
//   swipe X1 Y1 X2 Y2 ...   press at the first point, move through the others over frames, release
//   key NAME                press and release a key (engine KeyName: Escape, Return, A, Alpha1, ...)
//   screenshot PATH         a PNG of the screen as it is now
//   expect-log TEXT         until a line containing TEXT has been logged since the run began
//   quit                    end the run after the next frame
// The waiting steps (wait-scene, wait-object, tap NAME, expect-log) fail after the time-out (10 s of
// frames and 10 real seconds: what comes from a thread or a server keeps to the clock).
//
// Each step name maps to a factory in a StepRegistry; the factory checks the arguments when the script is
// parsed (so a bad line fails before the run starts) and makes the step, which then ticks once before every
// frame until it is done or has failed. Game steps are added with StepRegistry::Register (see
// MakeStepRegistry in app/script_steps.cpp).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace tg {

// What the steps need from the running game beyond the engine: screenshots and where things are on screen.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Screen pixels (origin bottom-left, y up) of a point in canvas units.
  virtual engine::Vector2 CanvasToScreen(engine::Vector2 canvas) = 0;
  // The screen centre of the topmost active object with this name or path; nothing when there is none.
  virtual std::optional<engine::Vector2> ObjectScreenCentre(std::string_view nameOrPath) = 0;
  // False with the reason in `error`.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

enum class StepStatus { Running, Done, Failed };

struct StepContext {
  engine::Engine& engine;
  ScriptHost& host;
  double elapsed = 0;                      // unscaled seconds since the step began
  int frames = 0;                          // frames since the step began
  double timeout = 10;                     // how long a waiting step may wait, in unscaled seconds of frames
  // ... and in real seconds: headless frames outrun the clock, while a thread or the network keeps to it.
  double realElapsed = 0;
  double realTimeout = 10;
  const std::vector<std::string>& logged;  // every line logged since the run began
  std::string error;                       // the reason, when a step fails
};

class ScriptStep {
 public:
  virtual ~ScriptStep() = default;
  // Called before each frame until it returns Done or Failed; Done lets the next step tick before the same
  // frame, so a step that must see a frame go by returns Running first.
  virtual StepStatus Tick(StepContext& context) = 0;
};

struct StepArgs {
  std::vector<std::string> words;  // the arguments split at white space
  std::string rest;                // everything after the step name, trimmed (names and texts with spaces)
};

// Makes the step, or sets `error` and returns null when the arguments are wrong.
using StepFactory = std::function<std::unique_ptr<ScriptStep>(const StepArgs& args, std::string& error)>;

class StepRegistry {
 public:
  struct Entry {
    std::string usage;  // e.g. "tap NAME | tap X Y"
    StepFactory make;
  };
  void Register(const std::string& name, std::string usage, StepFactory make);
  const Entry* Find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

// The built-in steps: wait, wait-scene, wait-object, tap, swipe, key, screenshot, expect-log, quit.
void RegisterBuiltInSteps(StepRegistry& registry);
// The crossword's steps (app/crossword_steps.cpp): swipe-word WORD.
void RegisterCrosswordSteps(StepRegistry& registry);
// What the screen shows and the hints' choices (app/hint_steps.cpp): expect-text, wait-shown, wait-hidden,
// wait-on-wheel, tap-wheel, tap-closed-cell.
void RegisterHintSteps(StepRegistry& registry);
// The minigames' steps (app/minigames_steps.cpp).
void RegisterMinigamesSteps(StepRegistry& registry);
void RegisterAccountsSteps(StepRegistry& registry);
// The leagues' steps (app/leagues_steps.cpp): develop-mode, league-dev, expect-league-place, league-pages.
void RegisterLeaguesSteps(StepRegistry& registry);
// The duels' steps (app/duels_steps.cpp): swipe-battle-word, swipe-duel-words, background.
void RegisterDuelsSteps(StepRegistry& registry);
// The registry the game runs with: the built-ins plus the game's own steps.
StepRegistry MakeStepRegistry();

struct ScriptLine {
  int line = 0;
  std::string name;
  std::unique_ptr<ScriptStep> step;
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string Format(const std::string& file) const;  // "file:line: message"
};

struct ParsedScript {
  Script script;
  std::vector<ScriptError> errors;  // every bad line; the script is usable only when this is empty
  bool ok() const { return errors.empty(); }
};

ParsedScript ParseScript(std::string_view text, std::string file, const StepRegistry& registry);
// Reads and parses a file; a file that cannot be read is one error at line 0.
ParsedScript LoadScript(const std::string& path, const StepRegistry& registry);

// Runs a parsed script against the current engine, one call before each frame.
class ScriptRunner {
 public:
  ScriptRunner(Script script, ScriptHost& host, engine::Engine& engine);

  void BeforeFrame();
  bool finished() const { return next_ >= script_.lines.size() || failed_; }
  bool failed() const { return failed_; }
  // "file:line: message" of the failed step.
  const std::string& failure() const { return failure_; }
  void SetTimeout(double seconds) { timeout_ = seconds; }
  void SetRealTimeout(double seconds) { realTimeout_ = seconds; }

 private:
  Script script_;
  ScriptHost& host_;
  engine::Engine& engine_;
  size_t next_ = 0;
  double stepStart_ = 0;
  int stepStartFrame_ = 0;
  bool stepBegun_ = false;
  bool failed_ = false;
  double timeout_ = 10;
  double realTimeout_ = 10;
  std::chrono::steady_clock::time_point stepRealStart_;
  std::string failure_;
  std::vector<std::string> logged_;
  engine::Subscription logSink_;
};

// Helpers for steps: parse a number, and the common shapes of step.
std::optional<double> ParseNumber(std::string_view text);

// Waits until `ready` holds; fails with `what` once the context's time-out has passed.
std::unique_ptr<ScriptStep> MakeWaitStep(std::function<bool(StepContext&)> ready, std::string what);
// Runs one action before each of several frames, then lets one more frame go by.
std::unique_ptr<ScriptStep> MakeFrameSequence(std::vector<std::function<void(StepContext&)>> actions);
// A finger's way through screen points, one action a frame: press at the first, moves at most 24 pixels
// apart (at least three between two points, so that every letter on the way is entered and tested as
// under a finger), and the release at the last unless `hold`.
std::vector<std::function<void(StepContext&)>> SwipeThrough(const std::vector<engine::Vector2>& points,
                                                            bool hold);
// Screen distance from p to the segment a..b.
float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);

}  // namespace tg
