/*
 * Turns the arguments of each built-in script step into an object that ticks between frames. A
 * factory checks its arguments at parse time and copies what it needs into the step, since the
 * engine and the host are reached only later, through the StepContext. Steps that act queue
 * pointer, key or text input for the coming frame, mostly as a MakeFrameSequence of one action a
 * frame; steps that watch poll a condition through MakeWaitStep. The registration functions at the
 * end put the factories, which are local to this file, into the table that the parser searches by
 * step name.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/script_driver.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"

namespace tg {

namespace {
using engine::Vector2;
using Action = std::function<void(StepContext&)>;

// Pointer moves of a swipe are at most this many canvas units apart, so the drag reads as continuous.
constexpr float kSwipeStride = 40;

std::unique_ptr<ScriptStep> Wait(const StepArgs& a, std::string& error) {
  std::optional<double> s = a.words.size() == 1 ? ParseNumber(a.words[0]) : std::nullopt;
  if (!s || *s < 0) {
    error = "expected a number of seconds";
    return nullptr;
  }
  double seconds = *s;
  // Not bound by the time-out: the script asked for exactly this long.
  class Step final : public ScriptStep {
   public:
    explicit Step(double s) : seconds_(s) {}
    StepStatus Tick(StepContext& c) override {
      // The small slack absorbs rounding in summed frame times: thirty frames of 1/60 s may add up
      // to a hair under 0.5 and would otherwise cost "wait 0.5" an extra frame. "wait 0" is done
      // on its first tick, so the next step runs before the same frame.
      return c.elapsed + 1e-9 >= seconds_ ? StepStatus::Done : StepStatus::Running;
    }

   private:
    double seconds_;
  };
  return std::make_unique<Step>(seconds);
}

std::unique_ptr<ScriptStep> WaitScene(const StepArgs& a, std::string& error) {
  if (a.rest.empty()) {
    error = "expected a scene name";
    return nullptr;
  }
  std::string name = a.rest;
  return MakeWaitStep([name](StepContext&) { return engine::Scenes().activeScene().name() == name; },
                      "scene '" + name + "' is not active");
}

std::unique_ptr<ScriptStep> WaitObject(const StepArgs& a, std::string& error) {
  if (a.rest.empty()) {
    error = "expected an object name or path";
    return nullptr;
  }
  std::string name = a.rest;
  // Looks the object up afresh on every check and keeps no pointer, so the object may be created
  // or destroyed while the step waits.
  return MakeWaitStep([name](StepContext&) { return engine::GameObject::Find(name) != nullptr; },
                      "no active object '" + name + "'");
}

// Press and release as two actions for two frames. The position is worked out once, when the press
// runs, and shared through the pointer because the two lambdas are stored separately; the release
// therefore lands on the pressed point even if the object has moved since.
std::vector<Action> TapAt(std::function<Vector2(StepContext&)> where) {
  auto at = std::make_shared<Vector2>();
  return {[where, at](StepContext& c) {
            *at = where(c);
            c.engine.input().QueuePointerMove(*at);
            c.engine.input().QueuePointer(*at, true);
          },
          [at](StepContext& c) { c.engine.input().QueuePointer(*at, false); }};
}

std::unique_ptr<ScriptStep> Tap(const StepArgs& a, std::string& error) {
  // Two words are a point only when both are numbers. "tap 100 200" taps the canvas point, while
  // "tap Level 2" falls through and looks for an object named "Level 2".
  if (a.words.size() == 2) {
    auto x = ParseNumber(a.words[0]), y = ParseNumber(a.words[1]);
    if (x && y) {
      Vector2 canvas{static_cast<float>(*x), static_cast<float>(*y)};
      return MakeFrameSequence(TapAt([canvas](StepContext& c) { return c.host.CanvasToScreen(canvas); }));
    }
  }
  if (a.rest.empty()) {
    error = "expected an object name or canvas coordinates";
    return nullptr;
  }
  // Waits (within the time-out) for the object to be there, then presses and releases at its centre.
  class Step final : public ScriptStep {
   public:
    explicit Step(std::string name) : name_(std::move(name)) {}
    StepStatus Tick(StepContext& c) override {
      // A null press_ means the object is still being looked for. Once it is found its centre is
      // fixed, the lookup stops, and the first press action is ticked in this same call.
      if (!press_) {
        std::optional<Vector2> at = c.host.ObjectScreenCentre(name_);
        if (!at) {
          if (c.elapsed < c.timeout) return StepStatus::Running;
          c.error = "no active object '" + name_ + "' to tap";
          return StepStatus::Failed;
        }
        press_ = MakeFrameSequence(TapAt([p = *at](StepContext&) { return p; }));
      }
      return press_->Tick(c);
    }

   private:
    std::string name_;
    std::unique_ptr<ScriptStep> press_;
  };
  return std::make_unique<Step>(a.rest);
}

std::unique_ptr<ScriptStep> Swipe(const StepArgs& a, std::string& error) {
  std::vector<Vector2> points;
  for (size_t i = 0; i + 1 < a.words.size(); i += 2) {
    auto x = ParseNumber(a.words[i]), y = ParseNumber(a.words[i + 1]);
    if (!x || !y) break;
    points.push_back({static_cast<float>(*x), static_cast<float>(*y)});
  }
  // Catches too few points, an odd count and a bad number alike: five numbers make two points, and
  // 2 * 2 is not 5; a word that is no number ends the loop early and leaves words over.
  if (points.size() < 2 || points.size() * 2 != a.words.size()) {
    error = "expected two or more X Y points in canvas units";
    return nullptr;
  }
  std::vector<Action> actions;
  auto press = [](Vector2 p, bool down) {
    return [p, down](StepContext& c) {
      // Converted when the action runs, because only the context has the host that knows the
      // screen.
      Vector2 s = c.host.CanvasToScreen(p);
      c.engine.input().QueuePointerMove(s);
      c.engine.input().QueuePointer(s, down);
    };
  };
  actions.push_back(press(points.front(), true));
  for (size_t i = 1; i < points.size(); ++i) {
    Vector2 from = points[i - 1], to = points[i];
    // A leg of 100 units takes ceil(100 / 40) = 3 moves of about 33 units, one of 30 units takes 2
    // moves of 15. The minimum of two also keeps the division below from being by zero when a
    // point is repeated.
    int moves = std::max(2, static_cast<int>(std::ceil(Vector2::Distance(from, to) / kSwipeStride)));
    // Starts at 1 because the pointer is already at the leg's start, and ends on k == moves,
    // exactly at its end.
    for (int k = 1; k <= moves; ++k) {
      Vector2 p = Vector2::Lerp(from, to, static_cast<float>(k) / moves);
      actions.push_back([p](StepContext& c) { c.engine.input().QueuePointerMove(c.host.CanvasToScreen(p)); });
    }
  }
  actions.push_back(press(points.back(), false));
  return MakeFrameSequence(std::move(actions));
}

// Moves a finger that is down (a held swipe) to the point, in strides, without lifting it.
std::unique_ptr<ScriptStep> DragTo(const StepArgs& a, std::string& error) {
  auto x = a.words.size() == 2 ? ParseNumber(a.words[0]) : std::nullopt;
  auto y = a.words.size() == 2 ? ParseNumber(a.words[1]) : std::nullopt;
  if (!x || !y) {
    error = "expected X Y in canvas units";
    return nullptr;
  }
  const Vector2 to{static_cast<float>(*x), static_cast<float>(*y)};
  // Filled by the first action, which only reads where the pointer is and moves nothing. The moves
  // share it and interpolate from that fixed start, so the strides stay even: the sixth of twelve
  // is halfway.
  auto from = std::make_shared<Vector2>();
  std::vector<Action> actions{[from](StepContext& c) { *from = c.engine.input().pointerPosition(); }};
  constexpr int kMoves = 12;
  for (int k = 1; k <= kMoves; ++k)
    actions.push_back([from, to, k](StepContext& c) {
      const Vector2 target = c.host.CanvasToScreen(to);
      c.engine.input().QueuePointerMove(Vector2::Lerp(*from, target, static_cast<float>(k) / kMoves));
    });
  return MakeFrameSequence(std::move(actions));
}

std::unique_ptr<ScriptStep> Key(const StepArgs& a, std::string& error) {
  std::optional<engine::KeyCode> key = a.words.size() == 1 ? engine::KeyFromName(a.words[0]) : std::nullopt;
  if (!key || *key == engine::KeyCode::None) {
    error = "expected a key name such as Escape, Return, Space, A, Alpha1";
    return nullptr;
  }
  engine::KeyCode k = *key;
  return MakeFrameSequence({[k](StepContext& c) { c.engine.input().QueueKey(k, true); },
                            [k](StepContext& c) { c.engine.input().QueueKey(k, false); }});
}

// The rest of the line as typed text, in one frame (the field that has the focus takes it).
std::unique_ptr<ScriptStep> Type(const StepArgs& a, std::string& error) {
  if (a.rest.empty()) {
    error = "expected the text to type";
    return nullptr;
  }
  std::string text = a.rest;
  // The empty second action holds the script for another frame after the text is queued, before
  // the next step starts.
  return MakeFrameSequence(
      {[text](StepContext& c) { c.engine.input().QueueText(text); }, [](StepContext&) {}});
}

std::unique_ptr<ScriptStep> Screenshot(const StepArgs& a, std::string& error) {
  if (a.rest.empty()) {
    error = "expected a file path";
    return nullptr;
  }
  std::string path = a.rest;
  class Step final : public ScriptStep {
   public:
    explicit Step(std::string p) : path_(std::move(p)) {}
    StepStatus Tick(StepContext& c) override {
      std::string why;
      // Done at once, without letting a frame go by, so input queued by a following step cannot
      // show in this picture.
      if (c.host.Screenshot(path_, why)) return StepStatus::Done;
      c.error = "cannot save " + path_ + ": " + why;
      return StepStatus::Failed;
    }

   private:
    std::string path_;
  };
  return std::make_unique<Step>(path);
}

// Matches any part of a line, case included. Lines logged before the step began count too, so
// expecting a text a second time passes at once on its first occurrence.
bool Logged(const StepContext& c, const std::string& text) {
  return std::any_of(c.logged.begin(), c.logged.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::unique_ptr<ScriptStep> ExpectLog(const StepArgs& a, std::string& error) {
  if (a.rest.empty()) {
    error = "expected the text of a log line";
    return nullptr;
  }
  std::string text = a.rest;
  return MakeWaitStep([text](StepContext& c) { return Logged(c, text); },
                      "nothing logged containing \"" + text + "\"");
}

std::unique_ptr<ScriptStep> Quit(const StepArgs& a, std::string& error) {
  if (!a.words.empty()) {
    error = "takes no arguments";
    return nullptr;
  }
  return MakeFrameSequence({[](StepContext&) { engine::Application::Quit(); }});
}
}  // namespace

void RegisterBuiltInSteps(StepRegistry& r) {
  r.Register("wait", "wait SECONDS", Wait);
  r.Register("wait-scene", "wait-scene NAME", WaitScene);
  r.Register("wait-object", "wait-object NAME|PATH", WaitObject);
  r.Register("tap", "tap NAME | tap X Y", Tap);
  r.Register("swipe", "swipe X1 Y1 X2 Y2 [X Y ...]", Swipe);
  r.Register("drag-to", "drag-to X Y", DragTo);
  r.Register("key", "key NAME", Key);
  r.Register("type", "type TEXT", Type);
  r.Register("screenshot", "screenshot PATH", Screenshot);
  r.Register("expect-log", "expect-log TEXT", ExpectLog);
  r.Register("quit", "quit", Quit);
}

// Returned by value, so a caller can add steps of its own to its copy, as the drawing benchmark
// does with "mark".
StepRegistry MakeStepRegistry() {
  StepRegistry r;
  RegisterBuiltInSteps(r);
  // The game's own steps register here.
  RegisterCrosswordSteps(r);
  RegisterHintSteps(r);
  RegisterMinigamesSteps(r);
  RegisterAccountsSteps(r);
  RegisterLeaguesSteps(r);
  RegisterDuelsSteps(r);
  return r;
}

}  // namespace tg
