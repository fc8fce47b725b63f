/*
 * Drives one mixer voice from a component's settings. Each setter stores its value for the next
 * Play and passes it to the current voice. voice_ is 0 before a start and after Stop, but keeps
 * its id when a clip ends by itself, so isPlaying asks the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (voice_) Audio().mixer().SetVolume(voice_, effectiveVolume());
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::max(0.01f, pitch);
  if (voice_) Audio().mixer().SetPitch(voice_, pitch_);
}

void AudioSource::SetMute(bool value) {
  mute = value;
  // Muting sends volume 0 and leaves the voice running, so unmuting comes back further on in the
  // clip.
  if (voice_) Audio().mixer().SetVolume(voice_, effectiveVolume());
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  if (voice_) Audio().mixer().SetLoop(voice_, loop);
}

void AudioSource::Play() {
  AudioSystem& audio = Audio();
  paused_ = false;
  // Otherwise a restart would leave the old voice sounding with no id to stop it.
  if (voice_) audio.Stop(voice_);
  voice_ = clip.empty() ? 0 : audio.Play(clip, effectiveVolume(), pitch_, loop);
}

void AudioSource::Stop() {
  if (voice_) Audio().Stop(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!voice_) return;
  paused_ = true;
  Audio().mixer().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  paused_ = false;
  Audio().mixer().SetVoicePaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  return voice_ && !paused_ && Audio().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipId, float volumeScale) {
  Audio().Play(clipId, effectiveVolume() * std::max(0.f, volumeScale), pitch_, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
