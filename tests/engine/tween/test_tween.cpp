/*
 * Drives tweens and sequences through a simulated world and checks both the values they write and
 * the callbacks they run. A test builds a tween with chained setters, advances the world by frames
 * or seconds, then inspects the object's transform and the list of noted events. Tweens do not act
 * when they are created: the first change comes with a later frame, and the start value is read
 * once the delay has passed. Many expectations are therefore about order and timing, such as which
 * frame a callback falls in or what happens when a tween is killed in the middle of an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// Members are built in declaration order, so the world already exists when the object is created
// in it.
struct TweenTest : ::testing::Test {
  engine::testing::World world;  // 60 frames a second
  GameObject* go = GameObject::Create("Box");
  std::vector<std::string> events;

  // The closure keeps its own copy of the label but reaches the event list through this, so it
  // must not run after the fixture is gone.
  auto Note(std::string what) {
    return [this, what = std::move(what)] { events.push_back(what); };
  }
  float x() const { return go->transform().localPosition().x; }
};

TEST_F(TweenTest, ReachesTheEndValueThenCompletesOnce) {
  float seenAtComplete = 0;
  int completions = 0;
  // Linear is set explicitly because the default ease is not linear, and the check after one frame
  // needs progress in proportion to time.
  Tween::LocalMoveX(go, 100, 0.5).SetEase(Ease::linear).OnComplete([&] {
    seenAtComplete = x();
    ++completions;
  });
  EXPECT_EQ(x(), 0);  // nothing before the first frame
  world.Step();
  // One frame of 1/60 s out of 0.5 s is 1/30 of the way.
  EXPECT_NEAR(x(), 100.f / 30, 1e-3);
  world.StepFor(0.5);
  // Exact equality: the target already holds the end value when the completion callback reads it.
  EXPECT_EQ(seenAtComplete, 100);
  world.StepFor(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens().IsTweening(go));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Tween t = Tween::LocalMoveX(go, 10, 0.5).SetDelay(0.5).SetEase(Ease::linear).OnStart(Note("start"));
  world.StepFor(0.4);
  // The object moves during the delay, so the tween must start from 4, not from 0. Halfway
  // through, x is 4 + (10 - 4) * 0.5 = 7.
  go->transform().SetLocalPosition({4, 0});
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(t.IsActive());
  world.StepFor(0.1);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  world.StepFor(0.25);
  EXPECT_NEAR(x(), 7, 1e-3);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
  GameObject* other = GameObject::Create("Other");
  Tween::Scale(go, 2, 0.5).SetUpdate(true);
  Tween::Scale(other, 2, 0.5);
  // With time scale 0 the ordinary tween stays pending at its start value, while the one with
  // SetUpdate(true) runs to its end.
  world.SetTimeScale(0);
  world.StepFor(1);
  EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(other->transform().localScale(), Vector3::one());
  EXPECT_TRUE(Tweens().IsTweening(other));
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    LoopType type;
    int loops;
    double after;
    float expected;
  };
  // A pass lasts 1 s. At 1.5 s a yoyo is halfway back, at 5, while an incremental loop is halfway
  // from 10 to 20, at 15. An even number of yoyo passes ends at the start and an odd number at the
  // end. A count of -1 never finishes, so 10.25 s is a quarter into a pass: 2.5.
  const Case cases[] = {
      {LoopType::restart, 2, 1.5, 5},    {LoopType::restart, 2, 3, 10},
      {LoopType::yoyo, 2, 1.5, 5},       {LoopType::yoyo, 2, 3, 0},
      {LoopType::yoyo, 3, 3, 10},        {LoopType::incremental, 2, 1.5, 15},
      {LoopType::incremental, 2, 3, 20}, {LoopType::restart, -1, 10.25, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " loops " + std::to_string(c.loops) +
                 " after " + std::to_string(c.after));
    engine::testing::World w;
    float value = -1;
    Tween::Value(0.f, 10.f, 1, [&](float v) { value = v; }).SetEase(Ease::linear).SetLoops(c.loops, c.type);
    w.StepFor(c.after);
    EXPECT_NEAR(value, c.expected, 1e-3);
  }
}

TEST_F(TweenTest, KillByIdRunsNoCallbackUnlessAskedToComplete) {
  int killedId = Tween::LocalMoveX(go, 100, 1).OnUpdate(Note("update")).OnComplete(Note("complete")).id();
  GameObject* other = GameObject::Create("Other");
  int completedId = Tween::LocalMoveX(other, 50, 1).OnComplete(Note("other complete")).id();
  world.StepFor(0.5);
  // Drops the update notes of the first half second, so that what follows comes from the Kill
  // calls alone.
  events.clear();
  float frozen = x();
  Tweens().Kill(killedId);
  // With true, the tween jumps to its end value and runs its completion inside the Kill call,
  // before another frame is stepped. Without it, the target stays where it was.
  Tweens().Kill(completedId, true);
  EXPECT_EQ(events, std::vector<std::string>{"other complete"});
  EXPECT_EQ(other->transform().localPosition().x, 50);
  world.StepFor(1);
  EXPECT_EQ(x(), frozen);
  EXPECT_EQ(events, std::vector<std::string>{"other complete"});
  EXPECT_FALSE(Tweens().IsTweening(killedId));
}

TEST_F(TweenTest, CallerIdsGroupTweensAndPauseThem) {
  GameObject* other = GameObject::Create("Other");
  // Both tweens share one caller-chosen id, so Pause, Play and Kill act on the pair. The id set
  // here replaces the one id() would otherwise report.
  Tween a = Tween::LocalMoveX(go, 10, 1).SetId(-7);
  Tween::LocalMoveX(other, 10, 1).SetId(-7);
  EXPECT_EQ(a.id(), -7);
  Tweens().Pause(-7);
  world.StepFor(0.5);
  EXPECT_EQ(x(), 0);
  // A paused tween still counts as tweening.
  EXPECT_TRUE(Tweens().IsTweening(-7));
  Tweens().Play(-7);
  world.StepFor(0.2);
  Tweens().Kill(-7);
  EXPECT_GT(x(), 0);
  EXPECT_FALSE(Tweens().IsTweening(go));
  EXPECT_FALSE(Tweens().IsTweening(other));
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
  Tween t = Tween::Scale(go, 3, 1).OnUpdate(Note("update")).OnComplete(Note("complete"));
  // Passing the object as the last argument ties the call to it, so destroying the object drops
  // the call as well as the scale tween.
  int callId = Tween::DelayedCall(0.5, Note("call"), false, go).id();
  world.Step(2);
  events.clear();
  DestroyImmediate(go);
  world.StepFor(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(Tweens().IsTweening(callId));
  EXPECT_EQ(Tweens().count(), 0u);
}

TEST_F(TweenTest, CallbackOwnerBoundWithBindToDropsTheTween) {
  GameObject* owner = GameObject::Create("Owner");
  // The moved object outlives the bound owner. Destroying the owner alone has to stop the tween,
  // leaving x short of 10 and the completion unrun.
  Tween::LocalMoveX(go, 10, 0.2).BindTo(owner).OnComplete(Note("complete"));
  world.Step();
  DestroyImmediate(owner);
  world.StepFor(0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_LT(x(), 10);
}

TEST_F(TweenTest, KilledInsideTheUpdatePassRunsNothingMore) {
  GameObject* other = GameObject::Create("Other");
  Tween victim;
  // The lambda captures victim by reference because the handle is only assigned on the next
  // statement. The killer is created first and runs first, so the victim must be skipped even in
  // the pass that was already under way.
  Tween::LocalMoveX(go, 10, 1).OnUpdate([&] { victim.Kill(); });
  victim = Tween::LocalMoveX(other, 10, 1).OnUpdate(Note("victim update"));
  // Killed by its own update on its last frame: the completion must not follow.
  float last = 0;
  Tween self = Tween::Value(0.f, 1.f, 0.1, [&](float v) { last = v; }).OnComplete(Note("self complete"));
  // Attached separately because the lambda needs the finished handle. The value callback has set
  // last before this runs, so the kill happens on the frame that reaches 1.
  self.OnUpdate([&] {
    if (last == 1) self.Kill();
  });
  world.StepFor(0.5);
  EXPECT_EQ(last, 1);
  EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextFrame) {
  float value = -1;
  // The inner tween is born during the first frame's tween pass and must not advance in that same
  // pass. Its first progress, 1/60, shows up after the second step.
  Tween::DelayedCall(0,
                     [&] { Tween::Value(0.f, 1.f, 1, [&](float v) { value = v; }).SetEase(Ease::linear); });
  world.Step();
  EXPECT_EQ(value, -1);
  world.Step();
  EXPECT_NEAR(value, 1.f / 60, 1e-4);
}

// Creates a delayed call from a component's Update instead of from a tween callback. The done flag
// limits it to one call.
struct Starter : Component {
  std::vector<std::string>* events = nullptr;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    // Copies the list pointer instead of capturing this, so the call does not depend on the
    // component still being alive.
    Tween::DelayedCall(0, [e = events] { e->push_back("call"); });
  }
};

TEST_F(TweenTest, TweenMadeInUpdateWaitsForTheNextFrame) {
  go->AddComponent<Starter>()->events = &events;
  world.Step();
  EXPECT_TRUE(events.empty());
  world.Step();
  EXPECT_EQ(events, std::vector<std::string>{"call"});
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheFirstUpdate) {
  Tween::LocalMoveX(go, 5, 0).OnComplete([&] { events.push_back("complete at " + std::to_string(x())); });
  // A negative duration behaves like zero: the end value is applied on the first update, not at
  // creation.
  Tween::Scale(go, 2, -1);
  EXPECT_EQ(x(), 0);
  world.Step();
  EXPECT_EQ(events, std::vector<std::string>{"complete at 5.000000"});
  EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, DelayedCallTimingAndKill) {
  Tween::DelayedCall(0.5, Note("half"));
  int killed = Tween::DelayedCall(0.5, Note("killed")).id();
  // A delay of exactly one frame is due on the first step, since the elapsed time has then reached
  // it.
  Tween::DelayedCall(world.dt(), Note("next frame"), true);
  world.Step();
  EXPECT_EQ(events, std::vector<std::string>{"next frame"});
  Tweens().Kill(killed);
  // One frame plus 0.45 s is about 0.467 s, just short of the half-second call. The next 0.1 s
  // passes it.
  world.StepFor(0.45);
  EXPECT_EQ(events.size(), 1u);
  world.StepFor(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"next frame", "half"}));
  world.StepFor(1);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxisAlone) {
  go->transform().SetPosition({1, 2, 3});
  Tween::MoveX(go, 10, 0.5);
  // The two moves overlap and end at different times. Each must write back only its own axis, or
  // the longer one would undo the other's result.
  Tween::MoveY(go, 20, 0.25);
  world.StepFor(0.5);
  EXPECT_EQ(go->transform().position(), Vector3(10, 20, 3));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  go->transform().SetLocalPosition({0, 100});
  // The delay ends at 0.5 s, after the move to 200 made at 0.25 s, so the end is 200 + 50 = 250.
  Tween::LocalMoveY(go, 50, 0.5).SetRelative().SetDelay(0.5);
  world.StepFor(0.25);
  go->transform().SetLocalPosition({0, 200});  // the offset counts from where it is when it starts
  world.StepFor(1);
  EXPECT_EQ(go->transform().localPosition().y, 250);
}

TEST_F(TweenTest, CurveEaseIsUsedAsItStands) {
  AnimationCurve punch({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  float peak = 0;
  // The curve reaches 1 at half time and returns to 0, so x peaks near 10 and finishes at 0. The
  // final value is whatever the curve gives at 1, not the tween's end value.
  Tween::LocalMoveX(go, 10, 1).SetEase(punch).OnUpdate([&] { peak = std::max(peak, x()); });
  world.StepFor(1.1);
  EXPECT_NEAR(peak, 10, 0.1);
  EXPECT_EQ(x(), 0);
}

TEST_F(TweenTest, CompletingAForeverLoopEndsItsCurrentPass) {
  Tween t = Tween::LocalMoveX(go, 10, 1).SetLoops(-1).OnComplete(Note("complete"));
  world.StepFor(2.5);
  // At 2.5 s the third pass is halfway. Complete jumps to that pass's end and runs the callback at
  // once, with no further frame needed.
  t.Complete();
  EXPECT_EQ(x(), 10);
  EXPECT_EQ(events, std::vector<std::string>{"complete"});
  EXPECT_FALSE(t.IsActive());
  t.SetEase(Ease::inBack).SetDelay(1).Kill();  // a handle past its tween is a no-op
  world.Step();
}

TEST_F(TweenTest, SequenceRunsItsPartsInTimelineOrder) {
  GameObject* other = GameObject::Create("Other");
  Sequence seq = Tween::NewSequence();
  // The timeline: shrink from 0 to 0.1, grow from 0.1 to 0.6, the joined move from 0.1 to 0.3
  // because Join shares the start of the last appended part, then the interval up to 1.0, where
  // the callback sits. InsertCallback uses an absolute time and does not lengthen the sequence.
  seq.Append(Tween::Scale(go, 0.8f, 0.1).OnComplete(Note("shrunk")))
      .Append(Tween::Scale(go, 1, 0.5).OnStart([&] {
        // Reports the scale as the part starts: 0.8, which the shrink before it has left behind.
        events.push_back("grow from " + std::to_string(go->transform().localScale().x));
      }))
      .Join(Tween::LocalMoveX(other, 10, 0.2).OnComplete(Note("moved")))
      .AppendInterval(0.4)
      .AppendCallback(Note("callback"))
      .InsertCallback(0.05, Note("inserted"))
      .OnComplete(Note("done"));
  EXPECT_NEAR(seq.duration(), 1.0, 1e-9);
  world.StepFor(0.95);
  EXPECT_EQ(events, (std::vector<std::string>{"inserted", "shrunk", "grow from 0.800000", "moved"}));
  world.StepFor(0.1);
  EXPECT_EQ(events.back(), "done");
  EXPECT_EQ(events[events.size() - 2], "callback");
  EXPECT_EQ(go->transform().localScale(), Vector3::one());
}

TEST_F(TweenTest, SequenceKilledByIdStopsItsParts) {
  Sequence seq = Tween::NewSequence();
  // The id belongs to the sequence, yet killing by it also stops the parts inside.
  seq.Append(Tween::LocalMoveX(go, 10, 0.5)).AppendCallback(Note("callback")).SetId(-3);
  world.StepFor(0.25);
  Tweens().Kill(-3);
  float frozen = x();
  world.StepFor(1);
  EXPECT_EQ(x(), frozen);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Tweens().count(), 0u);
}

TEST_F(TweenTest, SequenceLoopsRestartItsParts) {
  Sequence seq = Tween::NewSequence();
  seq.Append(Tween::LocalMoveX(go, 10, 0.5).SetEase(Ease::linear)).AppendCallback(Note("pass")).SetLoops(2);
  world.StepFor(0.75);
  // At 0.75 s the second pass is halfway. A value of 5 shows that the part went back to its start
  // at 0; had it kept the first pass's end, it would be at 10.
  EXPECT_NEAR(x(), 5, 1e-3);
  EXPECT_EQ(events.size(), 1u);
  world.StepFor(0.5);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(x(), 10);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, StartedTweenIsNotTakenIntoASequence) {
  Tween running = Tween::LocalMoveX(go, 10, 1);
  // One frame is enough for the tween to count as started. The sequence then refuses it with a
  // logged message, and it runs on by itself to 10.
  world.Step();
  Tween::NewSequence().Append(running).AppendInterval(5);
  world.StepFor(1);
  EXPECT_TRUE(world.Logged("Tween not added to the sequence"));
  EXPECT_EQ(x(), 10);
}

}  // namespace
