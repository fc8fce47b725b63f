/*
 * Tests sound without a device, from the mixer up to the component that plays a clip. Clips become
 * voices in a mixer, which is pulled for samples or just advanced in time, and each test then
 * looks at the output or at which voices still play. The last test goes through a world, whose
 * steps move the voices on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

// A clip of one unchanging level, so that every output sample can be worked out by hand. Its rate
// equals that of the mixers here: at pitch 1 one sample lasts one frame.
std::shared_ptr<const AudioClip> Constant(float level, int samples, int rate = 1000) {
  auto clip = std::make_shared<AudioClip>();
  clip->id = "dc";
  clip->sampleRate = rate;
  clip->samples.assign(samples, level);
  return clip;
}

TEST(AudioMixer, OverlappingLoudVoicesBendInsteadOfWrapping) {
  AudioMixer mixer(1000);
  mixer.Play(Constant(0.9f, 100));
  mixer.Play(Constant(0.9f, 100));
  std::vector<int16_t> out(50);
  mixer.Mix(out.data(), 50);
  for (int16_t s : out) {
    // Added up, 1.8 of full scale is about 58980, which as int16 would wrap to about -6556. One
    // voice alone gives about 29490.
    EXPECT_GT(s, 30000);  // louder than either voice, and not wrapped to a negative value
    EXPECT_LE(s, 32767);
  }
}

TEST(AudioMixer, QuietVoicesAddUpWithTheirVolumes) {
  AudioMixer mixer(1000);
  mixer.Play(Constant(0.2f, 100), 1.0f);
  mixer.Play(Constant(0.4f, 100), 0.5f);
  std::vector<float> out(10);
  mixer.Mix(out.data(), 10);
  // 0.2 x 1.0 + 0.4 x 0.5 = 0.4: at this level the sum passes through unbent.
  for (float s : out) EXPECT_NEAR(s, 0.4f, 1e-5f);
}

TEST(AudioMixer, OneShotsEndLoopsWrapAndPitchShortens) {
  AudioMixer mixer(1000);
  VoiceId once = mixer.Play(Constant(0.1f, 100));
  VoiceId fast = mixer.Play(Constant(0.1f, 100), 1, 2);
  VoiceId looped = mixer.Play(Constant(0.1f, 100), 1, 1, true);
  std::vector<float> out(60);
  mixer.Mix(out.data(), 60);
  EXPECT_TRUE(mixer.IsPlaying(once));
  EXPECT_FALSE(mixer.IsPlaying(fast));  // twice the pitch: 100 samples in 50 frames
  // At 120 frames in all, the one-shot of 100 samples is over and the loop is 20 samples into its
  // second pass.
  mixer.Mix(out.data(), 60);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  EXPECT_NEAR(out.back(), 0.1f, 1e-5f);  // the loop still sounds after its end
  mixer.Advance(1000);
  EXPECT_TRUE(mixer.IsPlaying(looped));
}

TEST(AudioMixer, AFullMixerDropsItsOldestOneShotButKeepsLoops) {
  // Room for two voices. The third Play has to push one out, and the loop stays although it is the
  // oldest.
  AudioMixer mixer(1000, 2);
  VoiceId loop = mixer.Play(Constant(0.1f, 100), 1, 1, true);
  VoiceId first = mixer.Play(Constant(0.1f, 100));
  VoiceId second = mixer.Play(Constant(0.1f, 100));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
}

TEST(AudioClips, SynthesisedClipsStartAndEndSilentAndLoopsJoinSmoothly) {
  AudioClipLibrary library(44100);
  for (const std::string& id : library.ids()) {
    auto clip = library.Find(id);
    ASSERT_TRUE(clip) << id;
    // Also makes sure that the clip is not empty before front() and back() are read.
    ASSERT_GT(clip->samples.size(), 100u) << id;
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f) << id << " is inaudible";
    float first = clip->samples.front(), last = clip->samples.back();
    if (clip->loop) {
      // In a loop the last sample is followed by the first, so they need to match each other but
      // need not be silent.
      EXPECT_LT(std::fabs(last - first), 0.02f) << id << " clicks at its loop point";
    } else {
      EXPECT_LT(std::fabs(first), 0.02f) << id;
      EXPECT_LT(std::fabs(last), 0.02f) << id;
    }
  }
  EXPECT_TRUE(library.Find("music")->loop);
  EXPECT_EQ(library.Find("no-such-clip"), nullptr);
}

TEST(AudioSystem, RecordsWhatWouldPlayAndEndsClipsInSilence) {
  engine::testing::World world;
  AudioSystem& audio = Audio();
  GameObject* go = GameObject::Create("Speaker");
  auto* source = go->AddComponent<AudioSource>();
  source->clip = "click";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // An unknown clip gives voice 0. Asked for twice, it is warned about once.
  EXPECT_EQ(audio.Play("nope"), 0u);
  EXPECT_EQ(audio.Play("nope"), 0u);
  EXPECT_EQ(world.LogCount(LogLevel::Warning), 1u);
  world.StepFor(0.5);  // no device: the render phase moves the voices on
  EXPECT_FALSE(source->isPlaying());

  source->clip = "music";
  source->loop = true;
  source->Play();
  world.StepFor(10);
  EXPECT_TRUE(source->isPlaying());
  // No step is needed: switching the object off silences its source at once, even a looping one.
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // The record keeps the order of the starts and leaves out the unknown clip.
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"click", "music"}));
}

}  // namespace
