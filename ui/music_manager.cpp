/*
 * Plays one music track at a time and blends from one to the next. Play filters out repeats and
 * hands over to Fade, whose routine swaps currentSource, moves both volumes frame by frame and
 * destroys the old source. Ducking works on currentSource too, through a chain of tweens. The mute
 * flag follows the Music option and is kept apart from volume, so fades go on while muted. The
 * tracks list must hold a clip name before that name can be played.
 */
#include "ui/music_manager.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace tg::SoundSystem {

namespace {

constexpr const char* kMusicChild = "Music";

std::string MusicClipId(MusicClipName name) {
  return std::string("music/") + engine::EnumName(name);
}

// A chord of its own for each track, low and calm under play; the comics get brighter ones.
std::vector<float> ChordOf(MusicClipName name) {
  switch (name) {
    case MusicClipName::introAnimatic:
      return {110.00f, 164.81f, 220.00f, 277.18f};  // A2 E3 A3 C#4
    case MusicClipName::mainMenuTheme:
      return {130.81f, 196.00f, 246.94f, 329.63f, 392.00f};  // Cmaj7
    case MusicClipName::comicsIntro:
      return {146.83f, 220.00f, 293.66f, 369.99f};  // D
    case MusicClipName::comicsOutro:
      return {164.81f, 246.94f, 329.63f, 415.30f};  // E
    case MusicClipName::chapter1_level:
      return {98.00f, 146.83f, 196.00f, 246.94f};  // G
    case MusicClipName::chapter2_level:
      return {87.31f, 130.81f, 174.61f, 220.00f, 261.63f};  // Fmaj7
    case MusicClipName::chapter3_level:
      return {110.00f, 164.81f, 220.00f, 261.63f};  // Am
    case MusicClipName::chapter4_level:
      return {116.54f, 174.61f, 233.08f, 293.66f};  // Bb
    case MusicClipName::none:
      break;
  }
  // Reached for none, which gives an empty chord; DefaultTracks leaves that name out, so no pad is
  // made from it.
  return {};
}

}  // namespace

std::vector<MusicClip> DefaultTracks() {
  std::vector<MusicClip> out;
  // Ids are derived from the enum names, so comicsIntro becomes "music/comicsIntro", the same id
  // RegisterMusicClips registers.
  for (const auto& entry : engine::EnumEntries<MusicClipName>())
    if (entry.value != MusicClipName::none) out.push_back({entry.value, MusicClipId(entry.value)});
  return out;
}

void RegisterMusicClips() {
  engine::AudioClipLibrary& clips = engine::Audio().clips();
  // An id already in the library is kept, which makes a repeated call harmless to it.
  for (const MusicClip& track : DefaultTracks())
    if (!clips.Has(track.clip)) clips.Register(track.clip, engine::Pad(ChordOf(track.clipName)));
}

engine::GameObject* CreateMusicSourceObject() {
  engine::GameObject* go = engine::GameObject::Create("MusicSource");
  go->AddComponent<engine::AudioSource>();
  return go;
}

IOptions* MusicManager::Options() const {
  if (options) return options;
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

void MusicManager::OnEnable() {
  IOptions* o = Options();
  if (!o) return;
  optionChanged_ = o->onItemUpdated().Subscribe(this, [this](const std::string& key) {
    if (key != OptionName::Music) return;
    // The event carries just the key, so the new value is read from the options again.
    if (IOptions* opts = Options()) mute = !opts->GetValue<bool>(OptionName::Music);
    Mute(mute);
  });
  // The subscription reports later changes only; this picks up the present value, including one
  // changed while the player was disabled.
  mute = !o->GetValue<bool>(OptionName::Music);
  Mute(mute);
}

void MusicManager::OnDisable() {
  optionChanged_ = {};
}

engine::GameObject* MusicManager::MusicRoot() {
  // Created on first use and found by name afterwards, so all sources share one parent.
  engine::GameObject* root = gameObject()->FindChild(kMusicChild);
  return root ? root : engine::GameObject::Create(kMusicChild, gameObject());
}

const MusicClip* MusicManager::GetClip(MusicClipName clipName) const {
  for (const MusicClip& track : tracks)
    if (track.clipName == clipName) return &track;
  return nullptr;
}

void MusicManager::Mute(bool) {
  // Reaches every source under the music root, so a track still fading out is muted along with the
  // current one.
  for (engine::AudioSource* source : MusicRoot()->GetComponentsInChildren<engine::AudioSource>(true))
    source->SetMute(mute);
}

engine::AudioSource* MusicManager::CreateSource(const MusicClip& clip) {
  engine::GameObject* go = audioSourcePrefab ? audioSourcePrefab() : nullptr;
  engine::AudioSource* source = go ? go->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) {
    // A template object without an audio source is of no use and would otherwise stay in the
    // scene.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  go->SetParent(MusicRoot(), true);
  source->clip = clip.clip;
  // Starts silent; CrossFade raises the volume, or sets it at once when there is no fade time.
  source->SetVolume(0);
  // Mute touches only sources that exist when it runs, so a new one has to take the flag here.
  source->SetMute(mute);
  return source;
}

void MusicManager::Play(MusicClipName clipName, float fadeTime, bool loop, bool forcedUpdate) {
  engine::Log::Info(engine::Format("Try to play music [{0}]", clipName));
  if (!forcedUpdate) {
    engine::AudioSource* current = currentSource.get();
    const MusicClip* track = GetClip(clipName);
    // Compares clip ids and needs the source to be playing, so a track halted by Stop starts
    // again. For none there is normally no track, and the call goes on to fade out.
    if (current && track && current->clip == track->clip && current->isPlaying()) return;
  }
  Fade(clipName, fadeTime, loop);
}

void MusicManager::Fade(MusicClipName to, float time, bool loop) {
  StartRoutine(CrossFade(to, time, loop));
}

engine::Routine MusicManager::CrossFade(MusicClipName to, float time, bool loop) {
  engine::Ref<engine::AudioSource> old = currentSource;
  // Cleared first, so that with none or an unknown track the old music still fades out and nothing
  // takes its place.
  currentSource = nullptr;
  if (to != MusicClipName::none) {
    const MusicClip* track = GetClip(to);
    if (engine::AudioSource* source = track ? CreateSource(*track) : nullptr) {
      source->loop = loop;
      source->Play();
      currentSource = source;
    } else {
      engine::Log::Error(engine::Format("No music for {0}", to));
    }
  }
  // A time of zero or less skips the loop, and with it the division by time: the new track is at
  // full volume at once.
  if (time > 0) {
    // t is the share of the fade done. With time 2 and frames of 0.5 s it grows by 0.25; at 0.25
    // and a master volume of 0.3 the old source is at 0.225 and the new one at 0.075. Both are
    // looked up again each frame, as either may be destroyed during the wait.
    for (float t = 0; t <= 1;) {
      if (engine::AudioSource* o = old.get()) o->SetVolume(engine::mathf::Lerp(musicMasterVolume, 0, t));
      if (engine::AudioSource* c = currentSource.get())
        c->SetVolume(engine::mathf::Lerp(0, musicMasterVolume, t));
      engine::WaitAwaiter frame = engine::NextFrame();
      co_await frame;
      t += static_cast<float>(engine::Time::deltaTime()) / time;
    }
  }
  // The last step can jump past 1 and leave the loop early, so the exact end volume is set here.
  if (engine::AudioSource* c = currentSource.get()) c->SetVolume(musicMasterVolume);
  if (engine::AudioSource* o = old.get()) engine::Destroy(o->gameObject());
}

void MusicManager::Stop() {
  if (engine::AudioSource* c = currentSource.get()) c->Stop();
}

void MusicManager::FadeVolume(float toVolume, float time, float fadeInTime, float fadeOutTime,
                              float volumeOut) {
  engine::AudioSource* current = currentSource.get();
  if (!current) return;
  const float from = current->volume();
  // The exact comparison works because -1 is a marker passed as is, not a computed volume.
  if (volumeOut == -1) volumeOut = from;
  auto setVolume = [this](float v) {
    if (engine::AudioSource* c = currentSource.get()) c->SetVolume(v);
  };
  // Each stage is started by the end of the one before: lower, hold, return. All are bound to this
  // player.
  engine::Tween::Value(from, toVolume, fadeInTime, setVolume)
      .SetEase(engine::Ease::linear)
      .BindTo(this)
      .OnComplete([this, setVolume, toVolume, time, fadeOutTime, volumeOut] {
        engine::Tween::DelayedCall(
            time,
            [this, setVolume, toVolume, fadeOutTime, volumeOut] {
              engine::Tween::Value(toVolume, volumeOut, fadeOutTime, setVolume)
                  .SetEase(engine::Ease::linear)
                  .BindTo(this);
            },
            false, this);
      });
}

void MusicManager::FadeVolumeByPercents(unsigned toVolumePercents, float time, float fadeInTime,
                                        float fadeOutTime, unsigned volumeOutPercents) {
  engine::AudioSource* current = currentSource.get();
  if (!current) return;
  const float volume = current->volume();
  // Percentages are taken of the volume at the call, not of musicMasterVolume. At 0.3, a
  // toVolumePercents of 50 gives 0.15, and a volumeOutPercents of 100 leads back to 0.3.
  FadeVolume(static_cast<float>(toVolumePercents) * 0.01f * volume, time, fadeInTime, fadeOutTime,
             static_cast<float>(volumeOutPercents) * 0.01f * volume);
}

}  // namespace tg::SoundSystem
