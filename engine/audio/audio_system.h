// The context's audio: its clip library, its mixer, and (for the test world) a record of what was played.
//
// A desktop backend opens a device that pulls from the mixer; without one (headless runs, tests, no sound
// card) the frame's render phase moves the voices on in silence, so a clip still ends when it would have.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSystem {
 public:
  static constexpr int kSampleRate = 44100;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioClipLibrary& clips() { return clips_; }
  AudioMixer& mixer() { return mixer_; }

  // 0 for an unknown clip (a warning is logged once per id). While recording, every start is recorded,
  // heard or not.
  VoiceId Play(const std::string& clipId, float volume = 1, float pitch = 1, bool loop = false);
  void Stop(VoiceId voice) { mixer_.Stop(voice); }
  bool IsPlaying(VoiceId voice) const { return mixer_.IsPlaying(voice); }

  // The record of starts is the test world's sink: a run of the game keeps none, or it would grow with
  // every sound of the run.
  void SetRecording(bool on) { recording_ = on; }
  // Clip ids in the order they were started while recording.
  const std::vector<std::string>& played() const { return played_; }
  bool WasPlayed(const std::string& clipId) const;
  void ClearPlayed() { played_.clear(); }

  // Set by the backend while a device consumes the mixer's output.
  void SetDeviceOpen(bool open) { deviceOpen_ = open; }
  bool deviceOpen() const { return deviceOpen_; }

 private:
  Engine& engine_;
  AudioClipLibrary clips_{kSampleRate};
  AudioMixer mixer_{kSampleRate};
  std::vector<std::string> played_;
  std::vector<std::string> warned_;
  bool deviceOpen_ = false;
  bool recording_ = false;
  double pendingFrames_ = 0;
  Engine::HookId hook_ = 0;
};

// The current context's audio.
AudioSystem& Audio();

}  // namespace engine
