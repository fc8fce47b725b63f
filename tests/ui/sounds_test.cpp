/*
 * Drives the named-sound and music managers in a test world whose time is advanced by hand, so
 * that delays, fades and clip ends fall at known moments. The fixture points both managers at its
 * own options and puts a small group of synthetic tones in front of the existing groups. Tests
 * then start a sound or track, step the world, and read back pool usage, source volumes, mute
 * flags or the log. Options and managers affect each other: switching an option mutes sources, and
 * muting through the manager writes to the options.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/world.h"
#include "ui/basic_pool.h"
#include "ui/music_manager.h"
#include "ui/sound_manager.h"
#include "ui/named_sound_manager.h"

using namespace engine;
using namespace tg;
using tg::SoundSystem::MusicClipName;
using tg::SoundSystem::MusicManager;
using NamedSound = tg::SoundSystem::Sound;
using NamedSounds = tg::SoundSystem::NamedSoundManager;

namespace {

// The run's named-sound manager, bound to options in memory with both "Sound" and "Music" on, and a
// group "test" holding a one-second tone "x".
struct NamedSoundTest : ::testing::Test {
  engine::testing::World world;
  tg::Options options;
  NamedSounds* manager = nullptr;
  MusicManager* music = nullptr;

  // The options are filled before the managers are toggled, so that re-enabling finds Sound and
  // Music already on. The "Other" scene has an empty builder, because tests load it merely to
  // leave the current scene.
  void SetUp() override {
    world.engine().scenes().Register("Other", [](Scene&) {});
    options.SetValue(OptionName::Sound, true);
    options.SetValue(OptionName::Music, true);
    manager = &NamedSounds::instance();
    ASSERT_NE(manager, nullptr);
    music = manager->musicManager;
    manager->options = music->options = &options;
    // Re-enabled, they follow these options instead of the hub's.
    manager->SetEnabled(false), manager->SetEnabled(true);
    music->SetEnabled(false), music->SetEnabled(true);
    Audio().clips().Register("test/x", {{Tone(1)}});
    Audio().clips().Register("test/a", {{Tone(0.1f)}});
    Audio().clips().Register("test/b", {{Tone(0.1f)}});
    Audio().clips().Register("test/c", {{Tone(0.1f)}});
    // "x" has one clip at volume 1, while "abc" has no clip of its own, picks among three and
    // plays at volume 0.5. The last flag lets a play at pitch 1 vary its pitch: the variations
    // test accepts 0.5 to 1.5 for "abc" but exactly 1 for "x".
    manager->soundsGroups.insert(manager->soundsGroups.begin(),
                                 {"test",
                                  {{"x", "test/x", false, {}, 1, false},
                                   {"abc", "", true, {"test/a", "test/b", "test/c"}, 0.5f, true}}});
    // Drops the record of earlier plays, so that a later WasPlayed reflects what the test itself
    // started.
    Audio().ClearPlayed();
  }
  static SynthLayer Tone(float seconds) {
    SynthLayer l;
    l.duration = seconds;
    return l;
  }
  // Counts the objects of the first pool that are in use. Zero is how the tests see that a sound
  // has ended and gone back, without relying on the sound object, which may be reused.
  int Busy() const { return manager->basicPool->elementsPool[0].numActive(); }
  // Includes a source that is still fading out, so the size of the result shows whether a
  // cross-fade has finished and removed the old one.
  std::vector<AudioSource*> MusicSources() const {
    return music->gameObject()->FindChild("Music")->GetComponentsInChildren<AudioSource>();
  }
};

TEST_F(NamedSoundTest, EveryNamedSoundAndTrackHasItsOwnAudibleClip) {
  std::vector<std::string> ids;
  for (const auto& group : SoundSystem::DefaultSoundsGroups())
    for (const SoundSystem::GameSound& s : group.soundList) {
      // A sound with variations may leave its own clip empty, as "abc" does in the fixture, so an
      // empty id is skipped rather than looked up.
      if (!s.clip.empty()) ids.push_back(s.clip);
      ids.insert(ids.end(), s.clips.begin(), s.clips.end());
    }
  for (const auto& track : SoundSystem::DefaultTracks()) ids.push_back(track.clip);
  EXPECT_EQ(SoundSystem::DefaultTracks().size(), EnumCount<MusicClipName>() - 1) << "every track but none";
  for (const std::string& id : ids) {
    auto clip = Audio().clips().Find(id);
    ASSERT_TRUE(clip) << id;
    // The highest sample must exceed 0.02, so a clip that is registered but silent fails as well.
    EXPECT_GT(*std::max_element(clip->samples.begin(), clip->samples.end()), 0.02f) << id;
  }
  EXPECT_TRUE(Audio().clips().Find(SoundSystem::DefaultTracks()[0].clip)->loop) << "music loops";
}

TEST_F(NamedSoundTest, TheManagerIsKeptAndPreloadsItsAudioObjects) {
  EXPECT_EQ(&NamedSounds::instance(), manager);
  EXPECT_GT(manager->basicPool->elementsPool[0].numAvailable(), 0);
  world.engine().scenes().LoadScene("Other");
  world.Step();
  EXPECT_EQ(&NamedSounds::instance(), manager);
}

TEST_F(NamedSoundTest, ADelayedSoundStartsAfterItsDelayAndReturnsAfterItsClip) {
  // Runs one timeline on both clocks. In the second pass the time scale is 0, so a sound that
  // counted game time would never start. The play record is cleared in each pass, or the first
  // pass would satisfy the second one's WasPlayed.
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "real time while the game is paused" : "game time");
    world.SetTimeScale(unscaled ? 0 : 1);
    Audio().ClearPlayed();
    NamedSound* sound = manager->PlaySound("x", 2, 1, 1, unscaled);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name(), "x");
    // The delay is 2 s and the clip lasts 1 s, with checks 0.05 s either side of each edge: silent
    // at 1.95, playing at 2.05, still busy at 2.95, returned at 3.05.
    world.StepFor(1.95);
    EXPECT_FALSE(sound->isPlayed());
    world.StepFor(0.1);
    EXPECT_TRUE(sound->isPlayed());
    EXPECT_TRUE(Audio().WasPlayed("test/x"));
    world.StepFor(0.9);
    EXPECT_EQ(Busy(), 1);
    world.StepFor(0.1);
    EXPECT_EQ(Busy(), 0);
  }
}

TEST_F(NamedSoundTest, AStoppedSoundReportsOnceAndALaterPlayDoesNotReachItsHandler) {
  NamedSound* sound = manager->PlaySound("x");
  int finished = 0;
  sound->onFinished.Add([&] { ++finished; });
  world.Step();
  sound->Stop();
  sound->Stop();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Busy(), 0);
  // The pool hands back the same object, so a handler left from the first play would be called
  // here. Running 1.2 s takes the one-second tone past its end, and the count must still be 1.
  NamedSound* again = manager->PlaySound("x");
  EXPECT_EQ(again, sound) << "the idle object is reused";
  world.StepFor(1.2);
  EXPECT_EQ(finished, 1);
}

TEST_F(NamedSoundTest, ALoopPlaysUntilStoppedOrItsSceneIsUnloaded) {
  NamedSound* sound = manager->PlaySound("x");
  sound->SetLoop(true);
  // Three seconds is three lengths of the tone; without the loop the object would have been
  // returned after one.
  world.StepFor(3);
  EXPECT_TRUE(sound->isPlayed());
  EXPECT_EQ(Busy(), 1);
  sound->Pause(true);
  EXPECT_FALSE(sound->isPlayed());
  float timer = sound->timer;
  world.StepFor(0.5);
  EXPECT_EQ(sound->timer, timer) << "the timer stands still while paused";
  sound->Pause(false);
  EXPECT_TRUE(sound->isPlayed());
  world.engine().scenes().LoadScene("Other");
  world.Step(2);
  EXPECT_EQ(Busy(), 0);
  EXPECT_FALSE(sound->isPlayed());
}

TEST_F(NamedSoundTest, VariationsPitchAndGain) {
  // The arguments after the name are delay, pitch, gain, unscaled time and variation id. "abc" has
  // three clips, so id 7 is held to the last index, 2.
  NamedSound* third = manager->PlaySound("abc", 0, 1, 0.5f, false, 7);
  EXPECT_EQ(third->clip, "test/c") << "an id past the end takes the last";
  EXPECT_FLOAT_EQ(third->GetAudioSource()->volume(), 0.25f) << "volume 0.5 times gain 0.5";
  EXPECT_GE(third->GetAudioSource()->pitch(), 0.5f);
  EXPECT_LE(third->GetAudioSource()->pitch(), 1.5f);
  // Id -1 leaves the choice of clip to the manager, so each of the three is accepted.
  NamedSound* low = manager->PlaySound("abc", 0, 2, 1, false, -1);
  EXPECT_FLOAT_EQ(low->GetAudioSource()->pitch(), 2) << "a requested pitch other than 1 stands";
  EXPECT_TRUE(low->clip == "test/a" || low->clip == "test/b" || low->clip == "test/c") << low->clip;
  EXPECT_FLOAT_EQ(manager->PlaySound("x")->GetAudioSource()->pitch(), 1);
}

TEST_F(NamedSoundTest, AnUnknownNameIsLoggedAndPlaysNothing) {
  EXPECT_EQ(manager->PlaySound("nothing"), nullptr);
  EXPECT_TRUE(world.Logged("No sound for nothing"));
  EXPECT_EQ(Busy(), 0);
}

TEST_F(NamedSoundTest, TheSoundOptionMutesPlayingAndNewSoundsButNotTheMusic) {
  music->Play(MusicClipName::mainMenuTheme, 0, true);
  NamedSound* playing = manager->PlaySound("x");
  // The change reaches the manager and the playing source at once; the checks need no step of the
  // world in between.
  options.SetValue(OptionName::Sound, false);
  EXPECT_TRUE(manager->mute);
  EXPECT_TRUE(playing->GetAudioSource()->mute);
  EXPECT_TRUE(manager->PlaySound("x")->GetAudioSource()->mute);
  EXPECT_FALSE(MusicSources()[0]->mute);
  options.SetValue(OptionName::Music, false);
  EXPECT_TRUE(MusicSources()[0]->mute);
  options.SetValue(OptionName::Sound, true);
  EXPECT_FALSE(playing->GetAudioSource()->mute);
  EXPECT_TRUE(MusicSources()[0]->mute) << "the other option leaves it as it was";
}

TEST_F(NamedSoundTest, MuteAllTurnsBothOptionsOffOnceAndRestoresThem) {
  // Music off and Sound on gives the two options different values, so an unmute that simply turned
  // both on would fail the last check.
  options.SetValue(OptionName::Music, false);
  manager->MuteAll(true);
  EXPECT_FALSE(options.GetValue<bool>(OptionName::Sound));
  EXPECT_TRUE(world.Logged("muteAll start, mute:True, sound:True, music: False"));
  EXPECT_TRUE(world.Logged("muteAll end, mute:True, sound:False, music: False"));
  // Switching Music on while muted shows that the second call neither turns it off again nor
  // stores it: the final unmute brings back the value saved by the first call.
  options.SetValue(OptionName::Music, true);
  manager->MuteAll(true);  // nothing: already muted
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Music));
  manager->MuteAll(false);
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Sound));
  EXPECT_FALSE(options.GetValue<bool>(OptionName::Music)) << "as it was before the first call";
}

TEST_F(NamedSoundTest, AnUnmuteWithNothingStoredKeepsThePlayersOptions) {
  options.SetValue(OptionName::Sound, false);  // the player's own choice; the manager is muted by it
  manager->MuteAll(true);                      // nothing: already muted
  manager->MuteAll(false);
  EXPECT_FALSE(options.GetValue<bool>(OptionName::Sound));
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Music)) << "not overwritten by a value never stored";
  EXPECT_TRUE(manager->mute);
  EXPECT_TRUE(manager->PlaySound("x")->GetAudioSource()->mute);
}

TEST_F(NamedSoundTest, TheSameTrackGoesOnUnlessForcedThenCrossFadesIntoACopy) {
  music->Play(MusicClipName::mainMenuTheme, 2, true);
  // The fade lasts 2 s, so 2.2 s is past its end and the source stands at 0.3, the full music
  // level on which the other fade checks are based.
  world.StepFor(2.2);
  AudioSource* first = music->currentSource.get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->volume(), 0.3f);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(first->loop);

  music->Play(MusicClipName::mainMenuTheme, 2, true);
  EXPECT_EQ(music->currentSource.get(), first);
  EXPECT_TRUE(world.Logged("Try to play music [mainMenuTheme]"));
  world.Step();
  EXPECT_EQ(MusicSources().size(), 1u);

  // The fourth argument forces a restart of the current track. Halfway through the 2 s fade both
  // sources are at half of 0.3, that is 0.15. After 2.2 s the old source is gone, so its pointer
  // must not be read any more.
  music->Play(MusicClipName::mainMenuTheme, 2, true, true);
  AudioSource* copy = music->currentSource.get();
  EXPECT_NE(copy, first);
  world.StepFor(1);
  EXPECT_NEAR(first->volume(), 0.15f, 0.01f);
  EXPECT_NEAR(copy->volume(), 0.15f, 0.01f);
  world.StepFor(1.2);
  EXPECT_EQ(MusicSources(), std::vector<AudioSource*>{copy});
  EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
}

TEST_F(NamedSoundTest, PlayingNoneFadesTheMusicOutAndLeavesNoSource) {
  music->Play(MusicClipName::chapter1_level, 0, true);
  world.Step();
  AudioSource* old = music->currentSource.get();
  // The current source becomes null at once while the old one fades on its own. The old pointer is
  // read at 0.5 s, halfway through the 1 s fade, and not after the fade has ended.
  music->Play(MusicClipName::none, 1, false);
  EXPECT_EQ(music->currentSource.get(), nullptr);
  world.StepFor(0.5);
  EXPECT_NEAR(old->volume(), 0.15f, 0.01f);
  world.StepFor(0.7);
  EXPECT_TRUE(MusicSources().empty());
  EXPECT_EQ(music->currentSource.get(), nullptr);
}

TEST_F(NamedSoundTest, ADuckHoldsThenReturnsToTheVolumeItLeft) {
  music->Play(MusicClipName::chapter2_level, 0, true);
  world.Step();
  AudioSource* source = music->currentSource.get();
  // Ducks to 50 percent of 0.3, that is 0.15, with 0.5 s down, 3 s held and 0.5 s back. The hold
  // starts after the fade down, so the volume is still 0.15 at 3.45 s and is back at 0.3 by 4.15
  // s.
  music->FadeVolumeByPercents(50, 3, 0.5f, 0.5f);
  world.StepFor(0.55);
  EXPECT_NEAR(source->volume(), 0.15f, 1e-4);
  world.StepFor(2.9);
  EXPECT_NEAR(source->volume(), 0.15f, 1e-4);
  world.StepFor(0.7);
  EXPECT_NEAR(source->volume(), 0.3f, 1e-4);
  music->Stop();
  music->FadeVolume(0, 1, 0, 0);  // zero fade times: at once, no division
  world.Step(2);
  EXPECT_EQ(source->volume(), 0);
}

TEST_F(NamedSoundTest, MuteAllTempHoldsEveryVoiceWhereItIsUntilResumed) {
  NamedSound* sound = manager->PlaySound("x");
  sound->SetLoop(true);  // the timer must not return the object
  world.Step();
  AudioSource* effect = GameObject::Create("Effect")->AddComponent<AudioSource>();
  effect->clip = "test/a";
  effect->Play();
  tg::SoundManager::MuteAllTemp(true);
  EXPECT_TRUE(Audio().mixer().paused());
  world.StepFor(0.5);
  EXPECT_TRUE(effect->isPlaying()) << "a 0.1 s clip held while paused";
  // The buffer is filled with ones first, so the zeros counted below must have been written by
  // Mix.
  std::vector<float> out(256, 1.f);
  Audio().mixer().Mix(out.data(), static_cast<int>(out.size()));
  EXPECT_EQ(std::count(out.begin(), out.end(), 0.f), 256) << "a device hears silence";
  tg::SoundManager::MuteAllTemp(false);
  world.StepFor(0.2);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(sound->isPlayed());
}

}  // namespace
