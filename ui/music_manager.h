// The music player of the named-sound system: cross-fades between tracks and ducks the music for a while.
//
// Each track played gets a new source under the player's child "Music"; a replaced source fades out and is
// destroyed. The player follows the "Music" option.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/format/enum_names.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "ui/pool_manage.h"

namespace engine {
class AudioSource;
}

namespace tg {

class IOptions;

namespace SoundSystem {

#define TG_MUSIC_CLIP_NAME_VALUES(X)                                                                  \
  X(none)                                                                                             \
  X(introAnimatic) X(mainMenuTheme) X(comicsIntro) X(comicsOutro) X(chapter1_level) X(chapter2_level) \
      X(chapter3_level) X(chapter4_level)
TG_ENUM(MusicClipName, TG_MUSIC_CLIP_NAME_VALUES)

struct MusicClip {
  MusicClipName clipName = MusicClipName::none;
  std::string clip;
};

// Every track with its own synthesised pad ("music/<name>").
std::vector<MusicClip> DefaultTracks();
// Registers those clips with the current context's audio (once per context).
void RegisterMusicClips();
// An object with an audio source: the template of each track's source.
engine::GameObject* CreateMusicSourceObject();

class MusicManager final : public engine::Component {
 public:
  float musicMasterVolume = 0.3f;  // the volume at full level
  ObjectTemplate audioSourcePrefab;
  std::vector<MusicClip> tracks;
  engine::Ref<engine::AudioSource> currentSource;
  bool mute = false;
  IOptions* options = nullptr;  // none: the hub's

  // The same track already playing goes on undisturbed unless forcedUpdate.
  void Play(MusicClipName clipName, float fadeTime, bool loop, bool forcedUpdate = false);
  // The cross-fade without the checks of Play; `none` fades the music out to silence.
  void Fade(MusicClipName to, float time, bool loop);
  // The source stays in place and is replaced at the next play.
  void Stop();
  // Down to toVolume over fadeInTime, held `time` seconds, then to volumeOut (-1: back where it was) over
  // fadeOutTime, on game time, always on whatever source is current.
  void FadeVolume(float toVolume, float time, float fadeInTime, float fadeOutTime, float volumeOut = -1);
  void FadeVolumeByPercents(unsigned toVolumePercents, float time, float fadeInTime, float fadeOutTime,
                            unsigned volumeOutPercents = 100);
  const MusicClip* GetClip(MusicClipName clipName) const;
  // Applies the player's mute flag to every music source (the argument is not used).
  void Mute(bool mute);
  engine::AudioSource* CreateSource(const MusicClip& clip);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CrossFade(MusicClipName to, float time, bool loop);
  engine::GameObject* MusicRoot();
  IOptions* Options() const;

  engine::Subscription optionChanged_;
};

}  // namespace SoundSystem
}  // namespace tg
