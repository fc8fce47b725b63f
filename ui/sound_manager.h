// Sound effects: one player for the run, plays an effect by its `Sounds` value on a pooled sound object.
//
// Clips are synthesised by id ("sfx/<name>"); the "Sound" option gates every play. What plays is recorded
// by the audio system, heard or not, so headless runs can check it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/context_instance.h"
#include "engine/core/event.h"
#include "engine/format/enum_names.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace tg {

class IOptions;
class OnOffButton;
class PoolObject;

#define TG_SOUNDS_VALUES(X)                                                                               \
  X(success_word)                                                                                         \
  X(level_passed) X(wordExist) X(level_start) X(openRandomLetter) X(openAnyLetter) X(alreadyFound)        \
      X(shuffleWords) X(superGameWon) X(inputNotes) X(blop) X(successInput) X(failInput) X(pages) X(coin) \
          X(success) X(superComplete) X(gotFish) X(vibro) X(drop) X(openBox) X(magic1) X(magic2)          \
              X(rocketStart) X(battleLose) X(battleWin) X(battleOnWordFound) X(coinDrop)                  \
                  X(lobbyNotification) X(cannon) X(explosion) X(swordDraw) X(woosh) X(tictok) X(error)
TG_ENUM(Sounds, TG_SOUNDS_VALUES)

// The clip id of an effect's own synthesised clip.
std::string SoundClipId(Sounds sound);
// Registers a synthesised clip for every effect with the current context's audio (once per context).
void RegisterSoundClips();

struct GameSound {
  Sounds sound = Sounds::success_word;
  std::string clip;                // may be empty
  std::vector<std::string> clips;  // variations, used when `clip` is empty
  float volume = 1;
};

// Every effect with its own clip at full volume.
std::vector<GameSound> DefaultSoundList();

// The component of the pooled sound object.
class Sound final : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;
  PoolObject* poolObject = nullptr;
  std::string clip;

  void Play(const std::string& clipId, float delay, float volume);
  void Playing();
};

// Builds the pooled sound object (id "sound").
engine::GameObject* CreateSoundObject();

class SoundManager final : public engine::Component {
 public:
  std::vector<GameSound> soundList;
  bool soundOn = true;
  IOptions* options = nullptr;  // none: the hub's options

  static SoundManager* instance() { return engine::ContextInstance<SoundManager>::Find(); }

  void PlaySound(Sounds sound, float delay = 0, int id = -1);
  void LoadOptionsValues();
  // Pauses (true) or resumes (false) all of the game's audio output where it is: effects, music and every
  // other source.
  static void MuteAllTemp(bool mute);
  IOptions* Options() const;

  void Awake() override;
  void OnDestroy() override;
};

// Plays a chosen effect from a button or an animation event.
class PlaySound final : public engine::Component {
 public:
  Sounds soundName = Sounds::blop;
  bool mute = false;

  void Play() { Play(0); }
  void Play(float delay);
};

// The sound switch of the options screen.
class SoundButton final : public engine::Component {
 public:
  OnOffButton* onOffButton = nullptr;

  void Switch();
  void UpdateIcons();
  void OnEnable() override { UpdateIcons(); }
};

// The music switch of the options screen: flips the option "Music", which the music player and the
// music-governed sources follow.
class MusicButton final : public engine::Component {
 public:
  OnOffButton* onOffButton = nullptr;
  IOptions* options = nullptr;  // none: the hub's options

  void Switch();
  void UpdateIcons();
  void OnEnable() override { UpdateIcons(); }
};

// Keeps an audio source muted while its option ("Music" or "Sound") is off.
class SoundAudioSource final : public engine::Component {
 public:
  engine::AudioSource* audioSource = nullptr;
  bool music = false;
  IOptions* options = nullptr;  // none: the hub's options

  // Follows the option while enabled; a re-enabled source picks the option up again.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  engine::Subscription optionChanged_;
};

}  // namespace tg
