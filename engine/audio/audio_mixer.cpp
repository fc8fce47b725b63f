/*
 * Mixes a fixed set of voices into mono output. A voice without a clip is a free slot: Play fills
 * one, and Stop or the end of a one-shot empties it, after which its old id finds nothing and
 * calls with it do nothing. Render is the one place that moves positions, with sound for Mix and
 * without for Advance. Voices and the pause flag are touched under mutex_.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), voices_(std::max(1, maxVoices)) {}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.clip) {
      slot = &v;
      break;
    }
  if (!slot) {
    // Loops are passed over, and among the one-shots the lowest start number is the oldest.
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.started < slot->started)) slot = &v;
    if (!slot) return 0;
  }
  *slot = Voice{nextId_++, std::move(clip), 0, std::max(0.f, volume), std::max(0.01f, pitch), loop,
                false,     ++startCounter_};
  if (nextId_ == 0) nextId_ = 1;
  return slot->id;
}

// The caller must hold mutex_, which one thread cannot lock twice, and must drop the pointer
// before unlocking.
AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.clip && v.id == id) return &v;
  return nullptr;
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(voice)) *v = Voice{};
}

void AudioMixer::StopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) v = Voice{};
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->volume = std::max(0.f, volume);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->pitch = std::max(0.01f, pitch);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->loop = loop;
}

void AudioMixer::SetVoicePaused(VoiceId voice, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindLocked(voice)) v->paused = paused;
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return const_cast<AudioMixer*>(this)->FindLocked(voice) != nullptr;
}

int AudioMixer::playingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

float AudioMixer::Limit(float x) {
  // Linear up to the knee, then a tanh shoulder that approaches but never passes full scale.
  constexpr float kKnee = 0.8f;
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  // An input of 1 gives 0.8 + 0.2 * tanh(1), about 0.95. The slope is 1 at the knee, so the curve
  // joins the straight part without a corner.
  float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

void AudioMixer::Render(float* out, int frames, bool produce) {
  // Clearing comes before the pause check, so a paused mixer hands out silence and not old buffer
  // contents.
  if (produce) std::fill(out, out + frames, 0.f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_) return;
  for (Voice& v : voices_) {
    if (!v.clip || v.paused) continue;
    const std::vector<float>& s = v.clip->samples;
    const double size = static_cast<double>(s.size());
    // Clip samples per output frame: a 22050 Hz clip at pitch 2 in a 44100 Hz mixer steps by 1.
    const double step = v.pitch * v.clip->sampleRate / sampleRate_;
    if (!produce) {
      v.position += step * frames;
      if (v.loop) {
        v.position = std::fmod(v.position, size);
      } else if (v.position >= size) {
        v = Voice{};
      }
      continue;
    }
    for (int i = 0; i < frames; ++i) {
      if (v.position >= size) {
        if (!v.loop) {
          v = Voice{};
          break;
        }
        // Keeping the remainder, instead of jumping to 0, holds the loop in time when the step is
        // fractional.
        v.position = std::fmod(v.position, size);
      }
      size_t at = static_cast<size_t>(v.position);
      double frac = v.position - static_cast<double>(at);
      float a = s[at];
      // The last sample blends into the first for a loop and into silence for a one-shot.
      float b = at + 1 < s.size() ? s[at + 1] : (v.loop ? s[0] : 0.f);
      out[i] += static_cast<float>(a + (b - a) * frac) * v.volume;
      v.position += step;
    }
  }
  if (produce)
    for (int i = 0; i < frames; ++i) out[i] = Limit(out[i]);
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames > 0) Render(out, frames, true);
}

void AudioMixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  // scratch_ is resized outside the mutex, so calls of this overload must not overlap.
  if (scratch_.size() < static_cast<size_t>(frames)) scratch_.resize(frames);
  Render(scratch_.data(), frames, true);
  for (int i = 0; i < frames; ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(scratch_[i], -1.f, 1.f) * 32767.f));
}

void AudioMixer::Advance(int frames) {
  if (frames > 0) Render(nullptr, frames, false);
}

}  // namespace engine
