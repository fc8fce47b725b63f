/*
 * Checks sound playback from the option to the clip. SoundManager looks an effect up in its list,
 * picks a clip, and plays it on a pooled object that goes idle when the clip ends; the audio
 * system's record of played clip ids shows the result. The tests also cover the switch button, the
 * component that plays one sound, and the component that mutes a music source by option.
 * SoundManager takes its option value when told to load it, while SoundAudioSource follows changes
 * as they happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "ui/pool.h"
#include "ui/sound_manager.h"

using namespace engine;
using namespace tg;

namespace {

// A player in a kept object, its options in memory, the "Sound" option as given.
struct SoundTest : ::testing::Test {
  engine::testing::World world;
  std::unique_ptr<tg::Options> options = std::make_unique<tg::Options>();
  SoundManager* player = nullptr;

  // The order matters: the option is stored before the player loads it, and the record of played
  // clips is cleared last, so a test sees only the clips it plays itself.
  void Start(bool soundOption) {
    options->SetValue(OptionName::Sound, soundOption);
    GameObject* go = GameObject::Create("SoundManager");
    DontDestroyOnLoad(go);
    player = go->AddComponent<SoundManager>();
    player->options = options.get();
    player->soundList = DefaultSoundList();
    player->LoadOptionsValues();
    Audio().ClearPlayed();
  }
  // Counts idle and playing entries alike, so an unchanged number after another sound means that
  // an object was reused.
  int SoundObjects() const {
    auto& list = Pool::instance().poolList;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& e) { return e.id == "sound"; }));
  }
  const std::vector<std::string>& played() { return Audio().played(); }
};

// Walks the whole Sounds enum, so a new value without a clip fails here under its own name. The
// peak check also catches a clip that exists but is practically silent.
TEST_F(SoundTest, EveryEffectHasItsOwnAudibleClip) {
  Start(true);
  for (const auto& entry : EnumEntries<Sounds>()) {
    auto clip = Audio().clips().Find(SoundClipId(entry.value));
    ASSERT_TRUE(clip) << entry.name;
    EXPECT_GT(clip->length(), 0.01) << entry.name;
    EXPECT_GT(*std::max_element(clip->samples.begin(), clip->samples.end()), 0.05f) << entry.name;
  }
}

TEST_F(SoundTest, SoundOptionOffPlaysNothingAndTakesNoObject) {
  Start(false);
  player->PlaySound(Sounds::blop);
  world.Step();
  EXPECT_TRUE(played().empty());
  // The option is checked before an object is taken from the pool, so muted play leaves the pool
  // empty.
  EXPECT_EQ(SoundObjects(), 0);
}

// Two effects started in the same frame must not share an object, or the second would cut off the
// first.
TEST_F(SoundTest, PlaysOnPooledObjectsThatReturnWhenTheClipEnds) {
  Start(true);
  player->PlaySound(Sounds::blop);
  player->PlaySound(Sounds::coin);
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx/blop", "sfx/coin"}));
  EXPECT_EQ(SoundObjects(), 2);  // together, on two objects

  // Waiting a little past the coin's length frees at least that object, which is enough for the
  // next sound.
  double coinLength = Audio().clips().Find("sfx/coin")->length();
  world.StepFor(coinLength + 0.1);
  player->PlaySound(Sounds::pages);
  EXPECT_EQ(SoundObjects(), 2);  // an idle one was reused
}

// The delay counts scaled time: a second with time stopped does not use up the 0.5 s, and 0.6 s of
// running time does.
TEST_F(SoundTest, DelayedEffectWaitsForGameTime) {
  Start(true);
  world.SetTimeScale(0);
  player->PlaySound(Sounds::success_word, 0.5f);
  world.StepFor(1.0);
  EXPECT_TRUE(played().empty());
  world.SetTimeScale(1);
  world.StepFor(0.6);
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx/success_word"}));
}

// An explicit variation is clamped to the list: 7 becomes the last index, 2, and -5 becomes 0.
// Without one, any clip of the list may be chosen, so the loop only checks membership.
TEST_F(SoundTest, VariationsAndMissingEntries) {
  Start(true);
  player->soundList = {{Sounds::drop, "", {"sfx/blop", "sfx/coin", "sfx/drop"}, 1}};
  player->PlaySound(Sounds::drop, 0, 7);
  player->PlaySound(Sounds::drop, 0, -5);
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx/drop", "sfx/blop"}));
  for (int i = 0; i < 10; ++i) player->PlaySound(Sounds::drop);
  for (const std::string& clip : played())
    EXPECT_TRUE(clip == "sfx/blop" || clip == "sfx/coin" || clip == "sfx/drop") << clip;

  Audio().ClearPlayed();
  // The list now holds just the drop entry, so cannon has none: the player logs that and plays
  // nothing.
  player->PlaySound(Sounds::cannon);
  EXPECT_TRUE(world.Logged("No sound for cannon"));
  EXPECT_TRUE(played().empty());
}

// Starts with sound off, so the first press turns it on. The blop can be heard only if the player
// is switched on before the sound is requested; the second press adds nothing to the record.
TEST_F(SoundTest, SwitchPlaysBlopOnlyWhenTurnedOnAndStoresTheOption) {
  Start(false);
  GameObject* go = GameObject::Create("Switch");
  // The button is given no player or options, so it has to find the running SoundManager itself.
  auto* button = go->AddComponent<SoundButton>();

  button->Switch();
  EXPECT_TRUE(player->soundOn);
  EXPECT_TRUE(options->GetValue<bool>(OptionName::Sound));
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx/blop"}));

  button->Switch();
  EXPECT_FALSE(player->soundOn);
  EXPECT_FALSE(options->GetValue<bool>(OptionName::Sound));
  EXPECT_EQ(played().size(), 1u);

  // The option alone (as the named-sound system writes it) does not reach the player.
  options->SetValue(OptionName::Sound, true);
  EXPECT_FALSE(player->soundOn);
}

// Plays once unmuted and once muted; a single recorded clip shows that mute is read at each call.
TEST_F(SoundTest, PlaySoundComponentHonoursMute) {
  Start(true);
  auto* component = GameObject::Create("Button")->AddComponent<PlaySound>();
  component->soundName = Sounds::pages;
  component->Play();
  component->mute = true;
  component->Play();
  EXPECT_EQ(played(), (std::vector<std::string>{"sfx/pages"}));
}

// The music flag ties the source to the Music option, so changes to Sound must not reach it.
TEST_F(SoundTest, AudioSourceFollowsOnlyItsOwnOption) {
  Start(true);
  GameObject* go = GameObject::Create("Music");
  auto* source = go->AddComponent<AudioSource>();
  auto* governor = go->AddComponent<SoundAudioSource>();
  governor->audioSource = source;
  governor->music = true;
  governor->options = options.get();
  // The component was already enabled when it was added, before its fields were filled in. Turning
  // it off and on makes it start again with the source and options set.
  governor->SetEnabled(false);
  governor->SetEnabled(true);
  EXPECT_FALSE(source->mute);

  options->SetValue(OptionName::Music, false);
  EXPECT_TRUE(source->mute);
  // Sound goes on and then off while Music stays off; a governor listening to the wrong option
  // would have unmuted the source on the way.
  options->SetValue(OptionName::Sound, true);
  options->SetValue(OptionName::Sound, false);
  EXPECT_TRUE(source->mute);

  // While disabled the governor no longer follows the option, so the source keeps its last state
  // until it is enabled again.
  governor->SetEnabled(false);
  options->SetValue(OptionName::Music, true);
  EXPECT_TRUE(source->mute);
  governor->SetEnabled(true);  // picks the option up again
  EXPECT_FALSE(source->mute);
}

}  // namespace
