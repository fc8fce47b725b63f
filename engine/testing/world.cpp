/*
 * Builds a headless Engine around a manual clock and a data folder, then drives it by hand: Step()
 * runs one Engine frame of dt_ seconds, and the other stepping methods loop over it. Key, pause
 * and focus events are queued on the engine's input, so a test has to step before it sees their
 * effect. The query methods read the AudioSystem's list of played clips and the static Log.
 */
#include "engine/testing/world.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/random/guid.h"

namespace engine::testing {

World::World() : World(Options{}) {}

World::World(Options options) : dt_(options.dt) {
  dataDir_ = options.dataDir;
  if (dataDir_.empty()) {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string. Only a
    // folder made this way is marked as owned; a given folder, or the fixed fallback name,
    // outlives the world.
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-world-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
      dataDir_ = made;
      ownsDataDir_ = true;
    } else {
      dataDir_ = std::filesystem::temp_directory_path() / "tg-world";
    }
  }
  auto clock = std::make_unique<ManualClock>(options.utc, options.utcOffsetSeconds);
  // The raw pointer is taken before ownership moves into the config, so that tests can still set
  // the clock.
  clock_ = clock.get();
  EngineConfig config;
  config.dataDir = dataDir_;
  config.assetsDir = options.assetsDir;
  config.inMemoryPrefs = options.inMemoryPrefs;
  config.headless = true;
  config.logToStderr = options.logToStderr;
  config.logToFile = options.logToFile;
  config.seed = options.seed;
  config.clock = std::move(clock);
  engine_ = std::make_unique<Engine>(std::move(config));
  engine_->Service<AudioSystem>().SetRecording(true);
  SeedGuids(options.seed);
}

World::~World() {
  // The engine goes first, while its data folder still exists. The error_code overload then keeps
  // a failed removal from throwing out of the destructor.
  engine_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void World::Step() { engine_->Frame(dt_); }

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::StepFor(double seconds) {
  // The small slack absorbs rounding in the summed frame times: at dt 1/60, one second should take
  // 60 frames, not a 61st because the sum fell just short.
  double end = engine_->time().unscaledTime + seconds - 1e-9;
  while (engine_->time().unscaledTime < end) Step();
}

bool World::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    Step();
  }
  // One last check after the final frame; with maxFrames 0 the predicate is still tested once.
  return predicate();
}

void World::SetTimeScale(double scale) { Time::SetTimeScale(scale); }

void World::KeyDown(KeyCode key) { engine_->input().QueueKey(key, true); }
void World::KeyUp(KeyCode key) { engine_->input().QueueKey(key, false); }
void World::TapKey(KeyCode key) {
  KeyDown(key);
  Step();
  // Queued after the step, so the key stays down until the caller steps again.
  KeyUp(key);
}
void World::Pause(bool paused) { engine_->input().QueueAppEvent(AppEventKind::Pause, paused); }
void World::Focus(bool focused) { engine_->input().QueueAppEvent(AppEventKind::Focus, focused); }
void World::Quit() { engine_->RequestQuit(); }

bool World::Logged(const std::string& fragment) const { return Log::Contains(fragment); }

int World::SoundsPlayed(const std::string& clipId) const {
  const std::vector<std::string>& played = engine_->Service<AudioSystem>().played();
  return static_cast<int>(std::count(played.begin(), played.end(), clipId));
}

size_t World::LogCount(LogLevel level) const {
  size_t n = 0;
  for (const LogEntry& e : Log::Recent()) n += e.level == level;
  return n;
}

}  // namespace engine::testing
