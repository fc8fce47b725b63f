// Named sounds: a second sound system, keyed by sound names, with its own music player (music_manager.h).
//
// A named sound plays once or in a loop on a pooled audio object, after a delay, with its pitch and gain;
// the handle it returns can pause, stop or loop it. The manager follows the "Sound" option and stops every
// sound when a scene is unloaded, so no sound outlives the scene that started it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/context_instance.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace tg {

class BasicPool;
class Element;
class IOptions;

namespace SoundSystem {

class MusicManager;

struct GameSound {
  std::string soundName;
  std::string clip;
  bool useRandomClip = false;
  std::vector<std::string> clips;  // variations, used with useRandomClip
  float volume = 1;
  bool randomPitch = false;
};

struct SoundsGroup {
  std::string group;  // a label for the designers
  std::vector<GameSound> soundList;
};

// The named sounds of the build, each with its own synthesised clip ("sound/<name>").
std::vector<SoundsGroup> DefaultSoundsGroups();
// Registers those clips with the current context's audio (once per context).
void RegisterNamedSoundClips();

// One playing sound on a pooled audio object; also the handle its caller keeps.
class Sound final : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;
  Element* poolElement = nullptr;
  std::string clip;
  // Raised when the sound has finished or was stopped; every play starts with no handler.
  engine::Event<> onFinished;
  float timer = 0;  // seconds since the play started
  bool pause = false;
  float delay = 0;
  float fullLength = 0;    // clip length + delay
  bool delayFlag = false;  // the source has been started
  bool loop = false;
  bool unscaledTime = false;

  void Play(const std::string& clipId, float delay, float volume, float pitch, bool unscaledTime);
  // The timer stands still while paused.
  void Pause(bool pause);
  void Stop();
  // A looping sound never finishes by itself.
  void SetLoop(bool loop);
  bool isPlayed() const;
  engine::AudioSource* GetAudioSource() const { return source; }
  void SetMute(bool mute);
  void Playing();
  void OnFinished();

  void Update() override;

 private:
  bool finished_ = true;
};

class NamedSoundManager final : public engine::Component {
 public:
  engine::GameObject* masterAudio = nullptr;
  MusicManager* musicManager = nullptr;
  float soundMasterVolume = 1;
  BasicPool* basicPool = nullptr;  // element 0: the audio object
  std::vector<SoundsGroup> soundsGroups;
  bool mute = true;
  bool storedSound = false;
  bool storedMusic = false;
  IOptions* options = nullptr;  // none: the hub's

  // Made from its template on first use and kept for the run.
  static NamedSoundManager& instance();
  // Calling it through instance() makes the manager early.
  void EmptyCall() {}

  // None (and an error log) for a name that no group holds.
  Sound* PlaySound(const std::string& sound, float delay = 0, float pitch = 1, float gain = 1,
                   bool unscaledTime = false, int variationID = -1);
  const GameSound* GetSoundByName(const std::string& name) const;
  std::vector<Sound*> GetAllSounds() const;
  void UpdateSoundSources(bool mute);
  // Turns "Sound" and "Music" off and back to what they were; a repeated call does nothing, and an unmute
  // with nothing stored leaves the options alone.
  void MuteAll(bool mute);
  IOptions* Options() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ApplySoundOption();

  bool stored_ = false;  // storedSound and storedMusic hold the options of a mute in force
  engine::Subscription sceneUnloaded_;
  engine::Subscription optionChanged_;
};

// Builds the pooled audio object of element 0.
engine::GameObject* CreateNamedSoundObject();

}  // namespace SoundSystem
}  // namespace tg
