/*
 * Turns script text into a list of steps and plays them inside the game loop. Parsing looks up
 * each line's name in the registry and lets the factory found there check the arguments, so
 * registration has to come first and bad lines show up before the game starts. The runner then
 * ticks the current step ahead of each frame, which lets input queued by a step reach the frame
 * that follows. The shared building blocks, a wait for a condition and a sequence of one action
 * per frame, keep their progress in the step object between ticks.
 */
#include "app/script_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace tg {

namespace {
// Carriage returns are stripped too, so scripts with Windows line ends parse the same. Text of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Runs of blanks count as one separator and there is no quoting, so a word cannot contain a space;
// a step that needs the text whole takes StepArgs::rest.
std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

class WaitStep final : public ScriptStep {
 public:
  WaitStep(std::function<bool(StepContext&)> ready, std::string what)
      : ready_(std::move(ready)), what_(std::move(what)) {}
  StepStatus Tick(StepContext& c) override {
    // The condition is tested before the clocks, so one that comes true on the very tick of the
    // timeout still passes.
    if (ready_(c)) return StepStatus::Done;
    // Both clocks must run out. Game time can pass much faster than real time in a headless run,
    // and work that takes real time would otherwise be given up too early.
    if (c.elapsed >= c.timeout && c.realElapsed >= c.realTimeout) {
      std::ostringstream msg;
      msg << what_ << " (timed out after " << c.timeout << " s)";
      c.error = msg.str();
      return StepStatus::Failed;
    }
    return StepStatus::Running;
  }

 private:
  std::function<bool(StepContext&)> ready_;
  std::string what_;
};

// Done comes on the tick after the last action, never with it, so a frame runs after every action.
// Three actions take three frames and finish on the fourth tick; an empty list is done at once.
class FrameSequence final : public ScriptStep {
 public:
  explicit FrameSequence(std::vector<std::function<void(StepContext&)>> actions)
      : actions_(std::move(actions)) {}
  StepStatus Tick(StepContext& c) override {
    if (next_ >= actions_.size()) return StepStatus::Done;
    actions_[next_++](c);
    return StepStatus::Running;
  }

 private:
  std::vector<std::function<void(StepContext&)>> actions_;
  size_t next_ = 0;
};
}  // namespace

// The whole text must be one finite number: "-2.5" and "1e3" pass, while "12x", "+5", an empty
// text, "inf" and values too large for a double give nullopt.
std::optional<double> ParseNumber(std::string_view text) {
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::unique_ptr<ScriptStep> MakeWaitStep(std::function<bool(StepContext&)> ready, std::string what) {
  return std::make_unique<WaitStep>(std::move(ready), std::move(what));
}

std::unique_ptr<ScriptStep> MakeFrameSequence(std::vector<std::function<void(StepContext&)>> actions) {
  return std::make_unique<FrameSequence>(std::move(actions));
}

// Builds one action per frame: a press at the first point, small moves along each stretch, then a
// release unless hold is set, in which case the pointer stays down for the caller to release. No
// points give no actions, and a single point gives a plain press and release.
std::vector<std::function<void(StepContext&)>> SwipeThrough(const std::vector<engine::Vector2>& points,
                                                            bool hold) {
  constexpr float kStridePixels = 24;
  constexpr int kMinMoves = 3;
  using engine::Vector2;
  std::vector<std::function<void(StepContext&)>> actions;
  if (points.empty()) return actions;
  actions.push_back([p = points.front()](StepContext& c) {
    c.engine.input().QueuePointerMove(p);
    c.engine.input().QueuePointer(p, true);
  });
  for (size_t i = 1; i < points.size(); ++i) {
    Vector2 from = points[i - 1], to = points[i];
    // A stretch of 100 pixels takes ceil(100 / 24) = 5 moves of 20 pixels; one of 10 pixels still
    // takes 3. The minimum also keeps the division below away from zero when two points coincide.
    int moves = std::max(kMinMoves, static_cast<int>(std::ceil(Vector2::Distance(from, to) / kStridePixels)));
    // Starts at 1 because the pointer is already at the start of the stretch, and ends with the
    // fraction at exactly 1, on the target point.
    for (int k = 1; k <= moves; ++k) {
      Vector2 p = Vector2::Lerp(from, to, static_cast<float>(k) / moves);
      actions.push_back([p](StepContext& c) { c.engine.input().QueuePointerMove(p); });
    }
  }
  if (!hold)
    actions.push_back([p = points.back()](StepContext& c) { c.engine.input().QueuePointer(p, false); });
  return actions;
}

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest point on the segment. From (0,0) to (10,0), the point (3,4) gives t
  // = 0.3 and distance 4, while (13,4) gives 1.3, clamped to 1, and distance 5. A segment of no
  // length is measured from its start.
  const float t = len2 > 0 ? engine::mathf::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0.f;
  return engine::Vector2::Distance(p, a + ab * t);
}

void StepRegistry::Register(const std::string& name, std::string usage, StepFactory make) {
  // Registering a name again replaces the earlier entry.
  entries_[name] = Entry{std::move(usage), std::move(make)};
}

const StepRegistry::Entry* StepRegistry::Find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> StepRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

std::string ScriptError::Format(const std::string& file) const {
  return file + ":" + std::to_string(line) + ": " + message;
}

// Reads on past bad lines so that one run reports them all. The returned script then lacks those
// lines, so callers must look at the errors before playing it.
ParsedScript ParseScript(std::string_view text, std::string file, const StepRegistry& registry) {
  ParsedScript out;
  out.script.file = std::move(file);
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    // Steps past the line break; on the last line this goes beyond the size and ends the loop.
    pos = end + 1;
    // Counted before blank lines and comments are skipped, so the numbers match what an editor
    // shows.
    ++lineNo;
    // A # opens a comment only as the first character of the trimmed line; further on it belongs
    // to the arguments.
    if (line.empty() || line[0] == '#') continue;
    size_t nameEnd = line.find_first_of(" \t");
    std::string name(line.substr(0, nameEnd));
    StepArgs args;
    if (nameEnd != std::string_view::npos) {
      args.rest = std::string(Trim(line.substr(nameEnd)));
      args.words = Split(args.rest);
    }
    const StepRegistry::Entry* entry = registry.Find(name);
    if (!entry) {
      out.errors.push_back({lineNo, "unknown step '" + name + "'"});
      continue;
    }
    std::string error;
    std::unique_ptr<ScriptStep> step = entry->make(args, error);
    if (!step) {
      out.errors.push_back({lineNo, name + ": " + (error.empty() ? "bad arguments" : error) +
                                        " (usage: " + entry->usage + ")"});
      continue;
    }
    out.script.lines.push_back({lineNo, std::move(name), std::move(step)});
  }
  return out;
}

ParsedScript LoadScript(const std::string& path, const StepRegistry& registry) {
  auto refused = [&](const char* why) {
    ParsedScript out;
    out.script.file = path;
    out.errors.push_back({0, why});
    return out;
  };
  // A folder opens as a stream with nothing in it, which would run as an empty script.
  std::error_code ec;
  // With the error code this overload does not throw; a path that does not exist falls through to
  // the failed open below.
  if (std::filesystem::is_directory(path, ec)) return refused("is a folder, not a script file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refused("cannot read the script");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), path, registry);
}

ScriptRunner::ScriptRunner(Script script, ScriptHost& host, engine::Engine& engine)
    : script_(std::move(script)), host_(host), engine_(engine) {
  logSink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { logged_.push_back(e.text); });
  // Lines logged before the runner existed are taken over from the log's recent entries, so steps
  // can see start-up messages too.
  for (const engine::LogEntry& e : engine::Log::Recent()) logged_.push_back(e.text);
}

void ScriptRunner::BeforeFrame() {
  // Steps that finish at once follow each other within the same frame; only a running step or a
  // failure hands control back early.
  while (!finished()) {
    ScriptLine& line = script_.lines[next_];
    // The clocks start at a step's first tick, so its elapsed time begins at 0 and excludes the
    // steps before it.
    if (!stepBegun_) {
      stepBegun_ = true;
      stepStart_ = engine_.time().unscaledTime;
      stepStartFrame_ = engine_.time().frameCount;
      stepRealStart_ = std::chrono::steady_clock::now();
    }
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - stepRealStart_;
    // Made anew for each tick with an empty error, so only the message set on the failing tick is
    // reported.
    StepContext context{engine_,
                        host_,
                        engine_.time().unscaledTime - stepStart_,
                        engine_.time().frameCount - stepStartFrame_,
                        timeout_,
                        real.count(),
                        realTimeout_,
                        logged_,
                        {}};
    StepStatus status = line.step->Tick(context);
    if (status == StepStatus::Running) return;
    if (status == StepStatus::Failed) {
      failed_ = true;
      failure_ = ScriptError{line.line, line.name + ": " + context.error}.Format(script_.file);
      return;
    }
    ++next_;
    stepBegun_ = false;
  }
}

}  // namespace tg
