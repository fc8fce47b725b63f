// A small software mixer: a fixed number of voices, each a clip with its own volume, pitch and loop flag.
//
// The audio device's thread calls Mix; the game thread starts, stops and changes voices. One mutex keeps
// the two apart (voices are few, so it is held only briefly).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint32_t;  // 0 is never a voice

class AudioMixer {
 public:
  explicit AudioMixer(int sampleRate = 44100, int maxVoices = 16);

  // When every voice is busy the oldest one-shot voice gives way; 0 when only loops are playing.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1, bool loop = false);
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  // A paused voice holds its place and is silent; it still counts as playing.
  void SetVoicePaused(VoiceId voice, bool paused);
  bool IsPlaying(VoiceId voice) const;
  int playingCount() const;
  int sampleRate() const { return sampleRate_; }

  // Mono output. The sum of the voices passes a soft limiter, so loud overlaps bend instead of wrapping.
  void Mix(float* out, int frames);
  void Mix(int16_t* out, int frames);
  // Moves every voice on without producing sound (no device: finished one-shots still end on time).
  void Advance(int frames);

  static float Limit(float x);

  // Holds every voice where it is, silent, until resumed (around full-screen interruptions).
  void SetPaused(bool paused);
  bool paused() const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    uint64_t started = 0;
  };
  Voice* FindLocked(VoiceId id);
  void Render(float* out, int frames, bool produce);

  int sampleRate_;
  std::vector<Voice> voices_;
  mutable std::mutex mutex_;
  VoiceId nextId_ = 1;
  uint64_t startCounter_ = 0;
  bool paused_ = false;
  std::vector<float> scratch_;
};

}  // namespace engine
