/*
 * Describes each effect as a synthesis recipe, registers the clips with the audio system and plays
 * them through pooled objects. A request goes from PlaySound or a button to SoundManager, which
 * checks soundOn, picks a clip id from soundList and hands it to a Sound taken from the pool. The
 * clips have to be registered before they are looked up, which the manager does in Awake. The
 * option store holds the lasting on/off choice, while soundOn is the manager's own copy that gates
 * playing, so the two must be kept equal. SoundAudioSource follows the options directly through a
 * subscription.
 */
#include "ui/sound_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "ui/on_off_button.h"
#include "ui/pool.h"
#include "ui/sound_recipes.h"

namespace tg {

namespace {

using engine::ClipRecipe;
using engine::Waveform;
using synth::Arpeggio;
using synth::Noise;
using synth::Note;
using synth::Of;
using synth::Tone;

// Offsets and durations are in seconds and layers may overlap. For level_passed, five notes start
// 0.11 apart, so the last begins at 0.44 and, lasting 0.6, ends at 1.04.
ClipRecipe RecipeFor(Sounds sound) {
  switch (sound) {
    case Sounds::success_word:
      return Arpeggio({784, 988, 1175, 1568}, 0.07f, 0.45f);
    case Sounds::level_passed:
      return Arpeggio({523, 659, 784, 1047, 1319}, 0.11f, 0.6f);
    case Sounds::wordExist:
      // The second note starts 0.03 after the first one ends; the gap makes the equal pitches
      // heard as two notes.
      return Of({Note(440, 0, 0.15f), Note(440, 0.18f, 0.15f)});
    case Sounds::level_start:
      return Arpeggio({392, 523, 659}, 0.09f, 0.35f);
    case Sounds::openRandomLetter:
      return Of({Tone(Waveform::Triangle, 660, 1320, 0, 0.25f, 0.4f)});
    case Sounds::openAnyLetter:
      return Of({Tone(Waveform::Triangle, 880, 1760, 0, 0.25f, 0.4f)});
    case Sounds::alreadyFound:
      return Of({Note(392, 0, 0.12f), Note(330, 0.12f, 0.2f)});
    case Sounds::shuffleWords:
      return Noise(2000, 6000, 0.35f, 0.35f);
    case Sounds::superGameWon:
      return Arpeggio({523, 659, 784, 1047, 784, 1047, 1319}, 0.08f, 0.5f);
    case Sounds::inputNotes:
      return Of({Note(1046, 0, 0.09f, 0.3f)});
    case Sounds::blop:
      return Of({Tone(Waveform::Sine, 300, 900, 0, 0.09f, 0.5f, 0.03f, 0.3f)});
    case Sounds::successInput:
      return Arpeggio({880, 1319}, 0.06f, 0.3f);
    case Sounds::failInput:
      return Of({Tone(Waveform::Square, 220, 150, 0, 0.25f, 0.2f)});
    case Sounds::pages:
      return Noise(1500, 4000, 0.18f, 0.3f);
    case Sounds::coin:
      return Of({Note(1319, 0, 0.08f, 0.35f), Note(1976, 0.07f, 0.3f, 0.35f)});
    case Sounds::success:
      return Arpeggio({659, 784, 988, 1319}, 0.08f, 0.5f);
    case Sounds::superComplete:
      return Arpeggio({523, 659, 784, 1047, 1319, 1568}, 0.12f, 0.8f);
    case Sounds::gotFish:
      return Of({Tone(Waveform::Sine, 400, 1200, 0, 0.12f, 0.4f), Note(1568, 0.12f, 0.4f)});
    case Sounds::vibro:
      return Of({Tone(Waveform::Square, 90, 90, 0, 0.2f, 0.25f)});
    case Sounds::drop:
      return Of({Tone(Waveform::Sine, 900, 250, 0, 0.15f, 0.45f, 0.04f, 0.3f)});
    case Sounds::openBox:
      return Of({Tone(Waveform::Noise, 800, 800, 0, 0.1f, 0.3f), Note(1047, 0.08f, 0.4f)});
    case Sounds::magic1:
      return Of({Tone(Waveform::Triangle, 600, 2400, 0, 0.5f, 0.3f)});
    case Sounds::magic2:
      return Of({Tone(Waveform::Triangle, 500, 2000, 0, 0.5f, 0.3f),
                 Tone(Waveform::Sine, 1000, 3000, 0.1f, 0.5f, 0.15f)});
    case Sounds::rocketStart:
      return Of(
          {Tone(Waveform::Noise, 500, 5000, 0, 0.5f, 0.35f), Tone(Waveform::Saw, 200, 800, 0, 0.4f, 0.12f)});
    case Sounds::battleLose:
      return Arpeggio({392, 349, 311, 262}, 0.18f, 0.45f);
    case Sounds::battleWin:
      return Arpeggio({523, 659, 784, 1047, 1047}, 0.1f, 0.55f);
    case Sounds::battleOnWordFound:
      return Arpeggio({659, 988}, 0.07f, 0.3f);
    case Sounds::coinDrop: {
      ClipRecipe r = Arpeggio({1976, 1760, 1976, 2349}, 0.06f, 0.15f, 0.25f);
      return r;
    }
    case Sounds::lobbyNotification:
      return Of({Note(988, 0, 0.2f), Note(1319, 0.12f, 0.35f)});
    case Sounds::cannon:
      return Of({Tone(Waveform::Noise, 400, 150, 0, 0.5f, 0.6f, 0.2f, 0.2f),
                 Tone(Waveform::Sine, 90, 40, 0, 0.4f, 0.5f)});
    case Sounds::explosion:
      return Noise(1200, 200, 0.7f, 0.6f);
    case Sounds::swordDraw:
      return Of({Tone(Waveform::Noise, 3000, 8000, 0, 0.3f, 0.3f),
                 Tone(Waveform::Saw, 1800, 2600, 0.05f, 0.3f, 0.1f)});
    case Sounds::woosh:
      return Noise(600, 3000, 0.4f, 0.35f);
    case Sounds::tictok:
      return Of({Tone(Waveform::Square, 2000, 2000, 0, 0.03f, 0.25f, 0.01f, 0.2f)});
    case Sounds::error:
      // The first buzz ends at 0.15 and the next starts at 0.2, which keeps them apart.
      return Of({Tone(Waveform::Square, 180, 180, 0, 0.15f, 0.2f),
                 Tone(Waveform::Square, 180, 180, 0.2f, 0.2f, 0.2f)});
  }
  // Reached by a value that has no case above, so a new effect is given a short beep until it gets
  // its own recipe.
  return Of({Note(440, 0, 0.1f)});
}

// Null when there is no hub, so callers have to check the result.
IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

}  // namespace

std::string SoundClipId(Sounds sound) {
  return std::string("sfx/") + engine::EnumName(sound);
}

namespace {

// The typing notes rise along a major scale, one clip per wheel position, so a swipe plays a tune.
constexpr float kInputNoteHz[] = {523.f, 587.f, 659.f, 698.f, 784.f, 880.f, 988.f};

// Position 3 gives "sfx/inputNotes/3". Registration and the default list both build their ids here
// and so cannot drift apart.
std::string InputNoteClipId(size_t i) {
  return SoundClipId(Sounds::inputNotes) + "/" + std::to_string(i);
}

}  // namespace

// Ids that already exist are left alone, so a clip registered earlier under the same id is kept
// and a repeated call adds nothing.
void RegisterSoundClips() {
  engine::AudioClipLibrary& clips = engine::Audio().clips();
  for (const auto& entry : engine::EnumEntries<Sounds>())
    if (!clips.Has(SoundClipId(entry.value)))
      clips.Register(SoundClipId(entry.value), RecipeFor(entry.value));
  for (size_t i = 0; i < std::size(kInputNoteHz); ++i)
    if (!clips.Has(InputNoteClipId(i)))
      clips.Register(InputNoteClipId(i), Of({Note(kInputNoteHz[i], 0, 0.09f, 0.3f)}));
}

std::vector<GameSound> DefaultSoundList() {
  std::vector<GameSound> list;
  for (const auto& entry : engine::EnumEntries<Sounds>()) {
    // The clip is left empty on purpose: that is what makes SoundManager::PlaySound choose among
    // the variations.
    if (entry.value == Sounds::inputNotes) {
      std::vector<std::string> notes;
      for (size_t i = 0; i < std::size(kInputNoteHz); ++i) notes.push_back(InputNoteClipId(i));
      list.push_back({entry.value, "", notes, 1});
      continue;
    }
    list.push_back({entry.value, SoundClipId(entry.value), {}, 1});
  }
  return list;
}

// --- Sound -------------------------------------------------------------------------------------------

void Sound::Play(const std::string& clipId, float delay, float volume) {
  if (source) source->SetVolume(volume);
  clip = clipId;
  // An unknown id counts as length 0, so the pool object is still given a time.
  auto found = engine::Audio().clips().Find(clipId);
  float length = found ? static_cast<float>(found->length()) : 0.f;
  // The time has to cover the wait as well as the clip: a 1.2 second clip delayed by 0.5 needs
  // 1.7. A negative delay counts as none.
  if (poolObject) poolObject->Init(length + std::max(0.f, delay));
  if (delay <= 0) {
    Playing();
    return;
  }
  // The callback reads `clip` when the delay ends, so another Play on this object before then
  // changes what is heard.
  engine::Tween::DelayedCall(
      delay, [this] { Playing(); }, false, this);
}

void Sound::Playing() {
  if (source && !clip.empty()) source->PlayOneShot(clip);
}

// Wires the components to each other, as Sound looks up neither its source nor its pool object.
// The id equals the key that SoundManager::PlaySound requests from the pool.
engine::GameObject* CreateSoundObject() {
  engine::GameObject* go = engine::GameObject::Create("Sound");
  auto* poolObject = go->AddComponent<PoolObject>();
  poolObject->id = "sound";
  auto* sound = go->AddComponent<Sound>();
  sound->source = go->AddComponent<engine::AudioSource>();
  sound->poolObject = poolObject;
  return go;
}

// --- SoundManager ------------------------------------------------------------------------------------

void SoundManager::Awake() {
  // A manager whose claim is refused stops here and registers nothing.
  if (!engine::ContextInstance<SoundManager>::Claim(this)) return;
  RegisterSoundClips();
}

void SoundManager::OnDestroy() {
  engine::ContextInstance<SoundManager>::Clear(this);
}

// Options set on the manager take precedence over the hub's; the result is null when neither
// exists.
IOptions* SoundManager::Options() const {
  return options ? options : HubOptions();
}

// Refreshes the copy that PlaySound checks. Without options soundOn keeps its value, which is true
// by default.
void SoundManager::LoadOptionsValues() {
  if (IOptions* o = Options()) soundOn = o->GetValue<bool>(OptionName::Sound);
}

// Acts on the mixer alone and leaves soundOn and the saved option untouched.
void SoundManager::MuteAllTemp(bool mute) {
  engine::Audio().mixer().SetPaused(mute);
}

// Each early return drops the request silently, except for an effect missing from soundList, which
// is logged. The checks come before the pool call, so a request that cannot play takes no object.
void SoundManager::PlaySound(Sounds sound, float delay, int id) {
  if (!soundOn) return;
  auto entry =
      std::find_if(soundList.begin(), soundList.end(), [&](const GameSound& s) { return s.sound == sound; });
  if (entry == soundList.end()) {
    engine::Log::Info(std::string("No sound for ") + engine::EnumName(sound));
    return;
  }
  std::string clip = entry->clip;
  if (clip.empty()) {
    int n = static_cast<int>(entry->clips.size());
    // An entry with neither a clip nor variations has nothing to play; no object is taken for it.
    if (n == 0) return;
    // An id of -1 picks a random variation; any other id is clamped into the list. With seven
    // variations, 9 plays index 6 and -3 plays index 0.
    clip =
        entry->clips[static_cast<size_t>(id == -1 ? engine::Random::Range(0, n) : std::clamp(id, 0, n - 1))];
  }
  PoolObject* obj = Pool::instance().GetPoolObj("sound", {0, 0, 0});
  if (!obj) return;
  obj->gameObject()->SetParent(gameObject(), false);
  if (Sound* s = obj->GetComponent<Sound>()) s->Play(clip, delay, entry->volume);
}

// --- PlaySound, SoundButton, MusicButton -------------------------------------------------------------

void PlaySound::Play(float delay) {
  // This flag silences only this component; the sound option is checked later by the manager.
  if (mute) return;
  if (SoundManager* player = SoundManager::instance()) player->PlaySound(soundName, delay);
}

// Shows the manager's soundOn, not the stored option, so Switch has to set soundOn before calling
// this.
void SoundButton::UpdateIcons() {
  SoundManager* player = SoundManager::instance();
  if (onOffButton && player) onOffButton->Turn(player->soundOn);
}

void SoundButton::Switch() {
  SoundManager* player = SoundManager::instance();
  IOptions* o = player ? player->Options() : HubOptions();
  if (!player || !o) return;
  // The new state is the opposite of the stored option, not of soundOn, so a stale copy is
  // corrected by the switch.
  bool on = !o->GetValue<bool>(OptionName::Sound);
  player->soundOn = on;
  UpdateIcons();
  // Heard only when turning on, and only because soundOn was already set above; PlaySound would
  // otherwise drop it.
  if (on) player->PlaySound(Sounds::blop);
  // Written last, when the manager's copy already agrees with the new value.
  o->SetValue(OptionName::Sound, on);
}

void MusicButton::UpdateIcons() {
  IOptions* o = options ? options : HubOptions();
  if (onOffButton && o) onOffButton->Turn(o->GetValue<bool>(OptionName::Music));
}

void MusicButton::Switch() {
  IOptions* o = options ? options : HubOptions();
  if (!o) return;
  // Must precede UpdateIcons, which reads the option back to set the button.
  o->SetValue(OptionName::Music, !o->GetValue<bool>(OptionName::Music));
  UpdateIcons();
}

// --- SoundAudioSource --------------------------------------------------------------------------------

void SoundAudioSource::OnEnable() {
  IOptions* o = options ? options : HubOptions();
  if (!o) return;
  // The handler compares the key with the option chosen by `music` at the time of the change, so
  // changes to other options are ignored.
  optionChanged_ = o->onItemUpdated().Subscribe(this, [this](const std::string& key) {
    if (key == (music ? OptionName::Music : OptionName::Sound)) Apply();
  });
  // Catches up with changes made while the component was disabled and no subscription was held.
  Apply();
}

void SoundAudioSource::OnDisable() {
  // Replaces the subscription with an empty one. The source keeps its last mute state until it is
  // enabled again.
  optionChanged_ = {};
}

void SoundAudioSource::Apply() {
  IOptions* o = options ? options : HubOptions();
  // Mute is the inverse of the option: on means not muted. Without options or a source nothing
  // changes.
  if (o && audioSource)
    audioSource->SetMute(!o->GetValue<bool>(music ? OptionName::Music : OptionName::Sound));
}

}  // namespace tg
