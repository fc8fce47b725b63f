/*
 * Starts clips by id on the mixer and, while no device is open, moves the voices on from a
 * render-phase hook.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(Phase::Render, [this] {
    if (deviceOpen_) return;
    // The fraction of a frame is carried over: 0.0167 s is 736.47 frames, so 736 go now and 0.47
    // waits.
    pendingFrames_ += engine_.time().unscaledDeltaTime * kSampleRate;
    int frames = static_cast<int>(pendingFrames_);
    pendingFrames_ -= frames;
    mixer_.Advance(frames);
  });
}

AudioSystem::~AudioSystem() {
  // The hook captures this, so it must not outlive the object.
  engine_.RemoveHook(hook_);
}

VoiceId AudioSystem::Play(const std::string& clipId, float volume, float pitch, bool loop) {
  auto clip = clips_.Find(clipId);
  if (!clip) {
    if (std::find(warned_.begin(), warned_.end(), clipId) == warned_.end()) {
      warned_.push_back(clipId);
      Log::Warning("Audio: no clip \"" + clipId + "\"");
    }
    return 0;
  }
  if (recording_) played_.push_back(clipId);
  return mixer_.Play(std::move(clip), volume, pitch, loop);
}

bool AudioSystem::WasPlayed(const std::string& clipId) const {
  return std::find(played_.begin(), played_.end(), clipId) != played_.end();
}

AudioSystem& Audio() {
  return Engine::Current().Service<AudioSystem>();
}

}  // namespace engine
