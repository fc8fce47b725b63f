/*
 * Checks skeletal animation in layers. SkeletonAnimationState is first driven by hand with fixed
 * steps, to pin down passes, events, queues and mixing. SkeletonGraphic then runs the same state
 * from world frames, with SpineAnimation callbacks, a scripted sequence and random idle actions on
 * top. The last test builds a figure from bones and checks the poses its clips produce. The tests
 * depend on clip lengths and key times in the two data sets below, so changing one means
 * recalculating the expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/image.h"
#include "ui/skeleton_graphic.h"
#include "ui/spine_animation.h"
#include "ui/spine_animation_sequence.h"
#include "ui/spine_idle_random_actions.h"

using namespace engine;
using namespace tg;

namespace {

// Each clip has a name, a length in seconds and its timed events: idle lasts 1 s and blinks at
// 0.5, jump lasts 0.5 s and lands at 0.4. The data is a static because the states keep using it
// through a pointer.
const SkeletonData& Fish() {
  static const SkeletonData data({
      {"idle", 1.0f, {{"blink", 0.5f}}},
      {"jump", 0.5f, {{"land", 0.4f}}},
      {"flash", 0.0f, {}},
  });
  return data;
}

// Drives the state by hand: fixed steps, no frames.
struct SkeletonStateTest : ::testing::Test {
  SkeletonAnimationState state{&Fish()};
  std::vector<std::string> log;

  void SetUp() override {
    // An empty animation has an empty name, so its completion is logged as "complete 0 " with a
    // trailing space.
    state.Complete.Add([&](const TrackEntry& e) {
      log.push_back("complete " + std::to_string(e.trackIndex) + " " + e.animationName);
    });
    state.Event.Add([&](const TrackEntry&, const std::string& name) { log.push_back("event " + name); });
  }
  // Advances in whole steps, rounding up: 2.05 s makes 21 updates, which carries the state past
  // the pass that ends at 2.0. The small margin stops accumulated float error from adding a step
  // when the time is a multiple of the step.
  void Run(float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) state.Update(step);
  }
};

// In 2.1 s idle passes its blink at 0.5 and 1.5 and its end at 1.0 and 2.0, which gives the four
// entries in that order.
TEST_F(SkeletonStateTest, LoopsReportEveryPassAndOnceEndsOnce) {
  state.SetAnimation(0, "idle", true);
  Run(2.05f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"event blink", "complete 0 idle", "event blink", "complete 0 idle"}));
  log.clear();
  state.SetAnimation(1, "jump", false);
  state.timeScale = 2;  // half the time for the same passes
  // At double speed this covers 2 s of animation, four times the length of jump, and it still
  // completes once. Idle keeps looping on track 0 and fills the same log, so entries are counted
  // by name.
  Run(1.0f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete 1 jump"), 1) << "a single pass completes once";
  EXPECT_EQ(std::count(log.begin(), log.end(), "event land"), 1);
  ASSERT_NE(state.GetCurrent(1), nullptr) << "held on its last frame";
}

TEST_F(SkeletonStateTest, QueueMixToEmptyAndZeroLengthLoops) {
  state.SetAnimation(0, "jump", false);
  // With a delay of 0 the entry waits for jump to end at 0.5 s, so idle is current after 0.6 s.
  state.AddAnimation(0, "idle", true, 0);
  Run(0.6f);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName, "idle") << "queued entry follows the end of the first";

  log.clear();
  // Idle has played about 0.1 s here, and another 0.5 s would reach its blink. The log must hold
  // only the empty entry's completion, so the replaced clip no longer reports events.
  state.SetEmptyAnimation(0, 0.25f);
  Run(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"complete 0 "}));
  EXPECT_EQ(state.GetCurrent(0), nullptr) << "mixed out to nothing";

  log.clear();
  state.SetAnimation(0, "flash", true);
  // Three updates, three completions. Counting passes by subtracting the length would never finish
  // for a length of zero.
  Run(0.3f);
  EXPECT_EQ(log.size(), 3u) << "a zero-length loop ends one pass per update, never spins";
  EXPECT_EQ(state.SetAnimation(0, "missing", true), nullptr);
}

struct SpineTest : ::testing::Test {
  engine::testing::World world;
  SkeletonGraphic* graphic = nullptr;

  void SetUp() override {
    graphic = GameObject::Create("Fish")->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonData(&Fish());
  }
};

// Idle ends its first pass at 1 s, jump on track 1 already at 0.5 s. By 3.2 s idle has completed
// three passes, but the callback has run once.
TEST_F(SpineTest, OnCompleteRunsOnceAfterTheFirstTrackZeroPass) {
  int completions = 0, landings = 0;
  // The SpineAnimation is a temporary that is gone at the end of the statement, so its callbacks
  // must keep working without it.
  SpineAnimation().Play(graphic, "idle", true).SetOnComplete([&] { ++completions; });
  graphic->AnimationState().SetAnimation(1, "jump", true);  // track 1 ends first and must not count
  world.StepFor(0.7);
  EXPECT_EQ(completions, 0) << "track 1 completions are ignored";
  world.StepFor(2.5);
  EXPECT_EQ(completions, 1);
  EXPECT_NE(graphic->AnimationState().GetCurrent(0), nullptr) << "the loop goes on";

  // Held in a variable because it has to be turned off later. In 1.2 s jump would land and
  // complete twice, yet neither callback may run.
  SpineAnimation off;
  off.Play(graphic, "jump", true).SetOnEvent("land", [&] { ++landings; }).SetOnComplete([&] {
    ++completions;
  });
  off.SetTurnedOff();
  world.StepFor(1.2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(landings, 0);

  SpineAnimation().Play(graphic, "jump", true).SetOnEvent("land", [&] { ++landings; });
  world.StepFor(1.2);
  EXPECT_EQ(landings, 1) << "an event callback also runs once";
}

// Passes are the loop count plus one. The first entry plays jump once and the second 2 + 1 = 3
// times, so their callbacks see totals of 1 and 4. The endless idle never hands over, so the entry
// after it stays unplayed.
TEST_F(SpineTest, SequencePlaysLoopCountPlusOnePassesAndStopsAtAnInfiniteLoop) {
  auto* sequence = graphic->gameObject()->AddComponent<SpineAnimationSequence>();
  sequence->spineGraphics = graphic;
  int jumps = 0;
  std::vector<std::string> done;
  // Attached before the sequence starts, so the first pass is counted too.
  graphic->AnimationState().Complete.Add([&](const TrackEntry& e) { jumps += e.animationName == "jump"; });
  SpineAnimationSequence::SpineAnimationObject once{"jump", 1, 0};
  SpineAnimationSequence::SpineAnimationObject thrice{"jump", 2, 2};
  SpineAnimationSequence::SpineAnimationObject forever{"idle", 1, 0, true};
  SpineAnimationSequence::SpineAnimationObject never{"jump", 1, 0};
  once.onComplete->Add([&] { done.push_back("once at " + std::to_string(jumps)); });
  thrice.onComplete->Add([&] { done.push_back("thrice at " + std::to_string(jumps)); });
  never.onComplete->Add([&] { done.push_back("never"); });
  sequence->animationSequence = {once, thrice, forever, never};
  sequence->PlayAnimationSequence();
  world.StepFor(5);
  EXPECT_EQ(done, (std::vector<std::string>{"once at 1", "thrice at 4"}));
  // The second entry runs with 2 as its second value, the idle with 1; the graphic must end on the
  // latter and not keep the faster rate.
  EXPECT_EQ(graphic->timeScale, 1);
  ASSERT_NE(graphic->AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(graphic->AnimationState().GetCurrent(0)->animationName, "idle");
  EXPECT_FALSE(world.Logged("Stop sequence playing."));
}

// Measures each pause from the end of one jump to the start of the next, with 0 standing in for
// the end before the first.
TEST_F(SpineTest, IdleActionsPauseWholeSecondsBelowTheUpperBound) {
  auto* idle = graphic->gameObject()->AddComponent<SpineIdleRandomActions>();
  idle->skeletonGraphics = graphic;
  idle->idleAnimation = "idle";
  idle->actionAnimations = {"jump"};
  std::vector<double> starts;
  double last = 0;
  graphic->AnimationState().Event.Add([&](const TrackEntry&, const std::string& name) {
    // A clip's start raises no event here, so it is worked out from the landing, which comes 0.4 s
    // into jump.
    if (name == "land") starts.push_back(Time::time() - 0.4 - last);
  });
  graphic->AnimationState().Complete.Add([&](const TrackEntry& e) {
    if (e.animationName == "jump") last = Time::time();
  });
  world.StepFor(40);
  // Even with the longest pause a round takes about 5 + 0.5 s, so 40 s hold roughly seven; asking
  // for four leaves room.
  ASSERT_GE(starts.size(), 4u);
  for (double pause : starts) {
    // The limits are a little wider than 3 to 5 because events are only noticed on frame
    // boundaries.
    EXPECT_GE(pause, 2.9);
    EXPECT_LT(pause, 5.2) << "3, 4 or 5 seconds, never 6";
  }
}

}  // namespace

namespace {

// A rig: a root joint, an arm keyed to swing, and a lid hidden at rest that one clip shows.
const SkeletonData& Rig() {
  // Bones refer to their parent by index, with -1 for the root, and the clips' keys name bones by
  // index as well. Inserting or reordering a bone therefore means renumbering both.
  static const SkeletonData data(
      {{"Root", -1, "", {0, 0}, {1, 1}},
       {"Arm", 0, "rounded", {0.25f, 0}, {0.5f, 0.2f}, {0, 0.5f}, 10},
       {"Lid", 1, "circle", {0.1f, 0}, {0.1f, 0.1f}, {0.5f, 0.5f}, 0, Color{1, 1, 1, 0}}},
      {{"swing",
        1,
        {},
        {{1, BoneChannel::rotate, {{0, 0}, {0.5f, 40}, {1, 0}}},
         {0, BoneChannel::scaleX, {{0, 1}, {1, 0.5f}}}}},
       {"blink", 0.2f, {}, {{2, BoneChannel::alpha, {{0, 0}, {0.1f, 1}, {0.2f, 0}}}}}});
  return data;
}

// Positions and sizes are fractions of the 200 by 100 figure: the arm's 0.25 becomes x = 50, and
// its 0.5 by 0.2 becomes 100 by 20. Keyed rotation is added to the rest angle of 10.
TEST(SkeletonRig, BonesTakeTheirRestPoseAndEveryTrackKeysThemOnTop) {
  engine::testing::World world;
  GameObject* go = GameObject::Create("Skeleton");
  go->transform().SetSizeDelta({200, 100});
  auto* graphic = go->AddComponent<SkeletonGraphic>();
  graphic->SetSkeletonData(&Rig());
  GameObject* arm = graphic->FindBone("Arm");
  GameObject* lid = graphic->FindBone("Lid");
  ASSERT_TRUE(arm && lid);
  EXPECT_TRUE(lid->IsChildOf(arm));
  EXPECT_EQ(arm->transform().sizeDelta(), (Vector2{100, 20}));
  EXPECT_EQ(arm->transform().localPosition(), (Vector3{50, 0, 0}));
  EXPECT_FLOAT_EQ(arm->transform().localRotationZ(), 10);
  EXPECT_EQ(lid->GetComponent<Image>()->color.a, 0);

  graphic->AnimationState().SetAnimation(0, "swing", true);
  graphic->AnimationState().SetAnimation(1, "blink", false);
  // A tenth of a second per frame puts the first frame exactly on the blink's middle key, where
  // the lid is fully visible.
  world.SetDeltaTime(0.1);
  world.Step();
  // Swing rises 40 degrees in 0.5 s, so 0.1 s adds 8 to the rest angle of 10. Three frames in, 0.3
  // s adds 24 and gives 34.
  EXPECT_NEAR(arm->transform().localRotationZ(), 18, 1e-3);
  EXPECT_NEAR(lid->GetComponent<Image>()->color.a, 1, 1e-4);
  world.Step(2);  // the blink has ended and holds its last key; the swing goes on
  EXPECT_NEAR(lid->GetComponent<Image>()->color.a, 0, 1e-4);
  EXPECT_NEAR(arm->transform().localRotationZ(), 34, 1e-3);
  // Keyed scales move in eighths: 0.85 is drawn as 0.875.
  EXPECT_FLOAT_EQ(graphic->FindBone("Root")->transform().localScale().x, 0.875f);

  // New data rebuilds the figure: the rig's bones go.
  static const SkeletonData plain({{"idle", 1, {}}});
  // The swap takes effect within the call: no frame passes before the old bones are looked up and
  // the children counted.
  graphic->SetSkeletonData(&plain);
  EXPECT_EQ(graphic->FindBone("Arm"), nullptr);
  EXPECT_EQ(go->childCount(), 1u);
}

}  // namespace
