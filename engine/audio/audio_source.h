// A component that plays one clip by id, with its own volume, pitch and loop flag.
#pragma once

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;  // starts each time the source is enabled
  bool mute = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  void SetMute(bool value);

  void SetLoop(bool value);

  void Play();
  void Stop();
  // Holds the clip where it is; UnPause goes on from there. A paused source is not playing.
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Another clip over this source's own, at this source's volume times `volumeScale`; not stopped by Stop.
  void PlayOneShot(const std::string& clipId, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float effectiveVolume() const { return mute ? 0.f : volume_; }
  float volume_ = 1;
  float pitch_ = 1;
  VoiceId voice_ = 0;
  bool paused_ = false;
};

}  // namespace engine
