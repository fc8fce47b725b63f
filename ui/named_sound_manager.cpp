/*
 * Plays effects by name on pooled audio objects and keeps their mute state in step with the
 * "Sound" option. A name is looked up in the manager's groups and leads to a clip id, which then
 * plays on a Sound component borrowed from the pool. That component counts its own time, starts
 * its source after the delay and hands its object back at the end. The manager is built in code
 * when first asked for, and waking registers the synthesised clips, which must exist before a play
 * can learn their length. Muting everything is done by writing the options, after storing their
 * values for the way back.
 */
#include "ui/named_sound_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "ui/basic_pool.h"
#include "ui/music_manager.h"
#include "ui/sound_recipes.h"

namespace tg::SoundSystem {

namespace {

using engine::ClipRecipe;
using engine::Waveform;

constexpr const char* kTemplate = "SoundManager/SoundManager";
constexpr unsigned kPreloadedSounds = 4;

struct NamedClip {
  const char* group;
  const char* name;
  ClipRecipe recipe;
};

std::string ClipId(const std::string& name) {
  return "sound/" + name;
}

// The named sounds of the build; "letter" comes in three pitches, picked at random.
std::vector<NamedClip> NamedClips() {
  using namespace synth;
  return {
      {"interface", "click", Of({Tone(Waveform::Triangle, 1320, 1320, 0, 0.05f, 0.4f, 0.03f, 0.35f)})},
      {"interface", "open", Of({Tone(Waveform::Sine, 440, 880, 0, 0.16f, 0.4f)})},
      {"interface", "close", Of({Tone(Waveform::Sine, 880, 440, 0, 0.16f, 0.4f)})},
      {"interface", "swipe", Noise(800, 3500, 0.25f, 0.3f)},
      {"game", "letter1", Of({Note(988, 0, 0.1f, 0.3f)})},
      {"game", "letter2", Of({Note(1109, 0, 0.1f, 0.3f)})},
      {"game", "letter3", Of({Note(1245, 0, 0.1f, 0.3f)})},
      {"game", "word", Arpeggio({659, 831, 988, 1319}, 0.07f, 0.4f)},
      {"game", "wrong", Of({Tone(Waveform::Square, 233, 175, 0, 0.22f, 0.2f)})},
      {"game", "coin", Of({Note(1568, 0, 0.07f, 0.35f), Note(2093, 0.06f, 0.25f, 0.35f)})},
      {"game", "reward", Arpeggio({523, 659, 784, 1047, 1319}, 0.09f, 0.55f)},
      {"game", "bubble", Of({Tone(Waveform::Sine, 350, 1300, 0, 0.12f, 0.4f, 0.04f, 0.5f)})},
  };
}

IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

void BuildTemplate(engine::GameObject& root) {
  auto* pool = root.AddComponent<BasicPool>();
  // PlaySound asks the pool for element 0, so this entry has to stay first.
  pool->poolElements = {"sounds", {{"Sound", CreateNamedSoundObject, kPreloadedSounds}}};
  engine::GameObject* musicObject = engine::GameObject::Create("MusicManager", &root);
  engine::GameObject::Create("Music", musicObject);
  auto* music = musicObject->AddComponent<MusicManager>();
  music->audioSourcePrefab = CreateMusicSourceObject;
  music->tracks = DefaultTracks();
  auto* manager = root.AddComponent<NamedSoundManager>();
  manager->musicManager = music;
  manager->basicPool = pool;
  manager->soundsGroups = DefaultSoundsGroups();
}

}  // namespace

std::vector<SoundsGroup> DefaultSoundsGroups() {
  std::vector<SoundsGroup> groups;
  // Finds a group or appends an empty one. The reference is good only until the next append to
  // `groups`, so callers use it at once.
  auto groupNamed = [&groups](const std::string& name) -> SoundsGroup& {
    for (SoundsGroup& g : groups)
      if (g.group == name) return g;
    return groups.emplace_back(SoundsGroup{name, {}});
  };
  for (const NamedClip& clip : NamedClips()) {
    std::string name = clip.name;
    // The letter clips are not playable by their own names; they become the variations of the
    // single "letter" entry added below.
    if (name.starts_with("letter")) continue;
    groupNamed(clip.group).soundList.push_back({name, ClipId(name), false, {}, 1, false});
  }
  groupNamed("game").soundList.push_back(
      {"letter", "", true, {ClipId("letter1"), ClipId("letter2"), ClipId("letter3")}, 1, false});
  return groups;
}

void RegisterNamedSoundClips() {
  engine::AudioClipLibrary& clips = engine::Audio().clips();
  // Clips already present are skipped, so a repeated call does no harm. The list is a fresh copy,
  // which is why its recipes can be moved out.
  for (NamedClip& clip : NamedClips())
    if (!clips.Has(ClipId(clip.name))) clips.Register(ClipId(clip.name), std::move(clip.recipe));
}

engine::GameObject* CreateNamedSoundObject() {
  engine::GameObject* go = engine::GameObject::Create("Sound");
  auto* element = go->AddComponent<Element>();
  auto* sound = go->AddComponent<Sound>();
  sound->source = go->AddComponent<engine::AudioSource>();
  sound->poolElement = element;
  // Disabled also means idle: Update does not count time and GetAllSounds leaves the object out.
  sound->SetEnabled(false);  // a play enables it
  return go;
}

// --- Sound -------------------------------------------------------------------------------------------

void Sound::Play(const std::string& clipId, float delayTime, float volume, float pitch, bool unscaled) {
  // Pooled objects are reused, so everything an earlier play or its caller may have changed is
  // reset here.
  pause = false;
  delayFlag = false;
  loop = false;
  finished_ = false;
  onFinished.Clear();  // a handler of an earlier play must not hear about this one
  if (source) {
    source->SetLoop(false);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->clip = clipId;
  }
  clip = clipId;
  delay = delayTime;
  auto found = engine::Audio().clips().Find(clipId);
  // A 0.3 s clip with a 0.5 s delay gives 0.8. An unknown clip counts as zero seconds, so its
  // sound finishes as soon as the delay is over.
  fullLength = (found ? static_cast<float>(found->length()) : 0.f) + delay;
  unscaledTime = unscaled;
  timer = 0;
  SetEnabled(true);
}

// With a delay of 0.5 and a full length of 0.8, the source starts on the first frame at or past
// 0.5 and the sound finishes on the first at or past 0.8. One long frame can do both. Even with no
// delay the source starts here, not in Play.
void Sound::Update() {
  if (pause) return;
  timer += static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
  if (!delayFlag && timer >= delay) {
    delayFlag = true;
    Playing();
  }
  if (!loop && timer >= fullLength) {
    OnFinished();
    SetEnabled(false);
  }
}

void Sound::Pause(bool value) {
  pause = value;
  // During the delay the source has not been started, so the flag alone holds the sound back.
  if (!source || !delayFlag) return;
  if (value)
    source->Pause();
  else
    source->UnPause();
}

void Sound::Stop() {
  // Covers a sound that never played as well as one that has ended, since finished_ starts as
  // true.
  if (finished_) return;
  if (source) source->Stop();
  OnFinished();
  SetEnabled(false);
}

void Sound::SetLoop(bool value) {
  loop = value;
  if (source) source->SetLoop(value);
}

bool Sound::isPlayed() const {
  return source && source->isPlaying();
}

void Sound::SetMute(bool value) {
  if (source) source->SetMute(value);
}

void Sound::Playing() {
  if (source) source->Play();
}

// Reached from both Update and Stop, but takes effect once per play. The flag is set first, so a
// handler that calls Stop returns at once. The object is already back in the pool when the
// handlers run.
void Sound::OnFinished() {
  if (finished_) return;
  finished_ = true;
  if (poolElement) poolElement->Unspawn();
  onFinished.Invoke();
}

// --- NamedSoundManager -------------------------------------------------------------------------------------

NamedSoundManager& NamedSoundManager::instance() {
  // Later calls find the manager through the claim made in Awake.
  if (NamedSoundManager* m = engine::ContextInstance<NamedSoundManager>::Find()) return *m;
  engine::Resources::RegisterTemplate(kTemplate, BuildTemplate);
  engine::GameObject* go = engine::Resources::Instantiate(kTemplate);
  auto* manager = go->GetComponent<NamedSoundManager>();
  engine::DontDestroyOnLoad(go);
  if (manager->basicPool) manager->basicPool->Setup();
  return *manager;
}

void NamedSoundManager::Awake() {
  // A manager that fails to claim the context registers nothing.
  if (!engine::ContextInstance<NamedSoundManager>::Claim(this)) return;
  RegisterNamedSoundClips();
  RegisterMusicClips();
}

void NamedSoundManager::OnDestroy() {
  engine::ContextInstance<NamedSoundManager>::Clear(this);
}

IOptions* NamedSoundManager::Options() const {
  return options ? options : HubOptions();
}

void NamedSoundManager::OnEnable() {
  sceneUnloaded_ = engine::Scenes().sceneUnloaded.Subscribe(this, [this](const std::string&) {
    // The list is a separate copy, so stopping sounds, which disables them, cannot disturb the
    // loop.
    for (Sound* sound : GetAllSounds()) sound->Stop();
  });
  if (IOptions* o = Options())
    optionChanged_ = o->onItemUpdated().Subscribe(this, [this](const std::string& key) {
      if (key == OptionName::Sound) ApplySoundOption();
    });
  // Catches up with changes made while the manager was disabled and not listening.
  ApplySoundOption();
}

void NamedSoundManager::OnDisable() {
  sceneUnloaded_ = {};
  optionChanged_ = {};
}

void NamedSoundManager::ApplySoundOption() {
  IOptions* o = Options();
  // Without options `mute` keeps its value, which is true at the start.
  if (!o) return;
  mute = !o->GetValue<bool>(OptionName::Sound);
  UpdateSoundSources(mute);
}

// Searches the groups in order and the first match wins, so a name repeated in a later group is
// never reached. The pointer leads into soundsGroups and holds only while those lists stay
// unchanged.
const GameSound* NamedSoundManager::GetSoundByName(const std::string& name) const {
  for (const SoundsGroup& group : soundsGroups)
    for (const GameSound& sound : group.soundList)
      if (sound.soundName == name) return &sound;
  return nullptr;
}

std::vector<Sound*> NamedSoundManager::GetAllSounds() const {
  std::vector<Sound*> out;
  for (Sound* sound : gameObject()->GetComponentsInChildren<Sound>())
    if (sound->isActiveAndEnabled()) out.push_back(sound);
  return out;
}

void NamedSoundManager::UpdateSoundSources(bool value) {
  for (Sound* sound : GetAllSounds()) sound->SetMute(value);
}

// Besides an unknown name, a missing pool or a pool that yields no object also gives null, so
// callers must check the handle.
Sound* NamedSoundManager::PlaySound(const std::string& sound, float delay, float pitch, float gain,
                               bool unscaledTime, int variationID) {
  const GameSound* entry = GetSoundByName(sound);
  if (!entry) {
    engine::Log::Error("No sound for " + sound);
    return nullptr;
  }
  engine::GameObject* go = basicPool ? basicPool->GetPoolObj(0, {0, 0, 0}) : nullptr;
  Sound* handle = go ? go->GetComponent<Sound>() : nullptr;
  if (!handle) return nullptr;
  go->SetName(sound);
  std::string clip = entry->clip;
  // -1 picks a variation at random and other values are clamped: with three clips, 7 plays the
  // third and -5 the first.
  if (entry->useRandomClip && !entry->clips.empty()) {
    int n = static_cast<int>(entry->clips.size());
    clip = entry->clips[static_cast<size_t>(variationID == -1 ? engine::Random::Range(0, n)
                                                              : std::clamp(variationID, 0, n - 1))];
  }
  // A pitch of exactly 1 counts as not given, and only then may the entry's random pitch apply;
  // 1.2 is used as it is.
  if (pitch == 1) pitch = entry->randomPitch ? engine::Random::Range(0.5f, 1.5f) : 1.f;
  // Idle sounds miss UpdateSoundSources, so a reused one may carry an outdated mute state.
  handle->SetMute(mute);
  handle->Play(clip, delay, entry->volume * gain * soundMasterVolume, pitch, unscaledTime);
  return handle;
}

void NamedSoundManager::MuteAll(bool value) {
  if (value == mute) return;
  mute = value;
  IOptions* o = Options();
  auto logState = [&](const char* stage) {
    bool sound = o && o->GetValue<bool>(OptionName::Sound);
    bool music = o && o->GetValue<bool>(OptionName::Music);
    engine::Log::Info(
        engine::Format("muteAll {0}, mute:{1}, sound:{2}, music: {3}", stage, value, sound, music));
  };
  logState("start");
  // Both options are read before either is written. With "Sound" on and "Music" off, a mute stores
  // true and false and turns both off; the unmute then brings back only "Sound".
  if (o && value) {
    storedSound = o->GetValue<bool>(OptionName::Sound);
    storedMusic = o->GetValue<bool>(OptionName::Music);
    stored_ = true;
    o->SetValue(OptionName::Sound, false);
    o->SetValue(OptionName::Music, false);
  } else if (o && stored_) {
    stored_ = false;
    o->SetValue(OptionName::Sound, storedSound);
    o->SetValue(OptionName::Music, storedMusic);
  }
  // Without stored values (no mute took effect before) the options stay as the player left them. Either
  // way the playing sounds follow "Sound" as it now stands, so none is heard while it is off.
  if (o)
    ApplySoundOption();
  else
    UpdateSoundSources(value);
  logState("end");
}

}  // namespace tg::SoundSystem
