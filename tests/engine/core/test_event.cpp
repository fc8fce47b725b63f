/*
 * Checks that an event calls its handlers in the order they were added, from the set present when
 * the call began, so that one added or removed during a call counts from the next call on.
 * Handlers drop out when they are removed or replaced, when their subscription ends or when their
 * bound object is destroyed. The last two tests need a World because they create and destroy game
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"

using namespace engine;

namespace {

TEST(EventTest, RaiseIteratesASnapshot) {
  Event<int> ev;
  std::vector<std::string> calls;
  HandlerId self = 0;
  self = ev.Add([&](int) {
    calls.push_back("self-removing");
    ev.Remove(self);
  });
  ev.Add([&](int) {
    calls.push_back("adder");
    ev.Add([&](int) { calls.push_back("added"); });
  });
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"self-removing", "adder"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
}

TEST(EventTest, ReplaceClearAndSubscriptionLifetime) {
  Event<> ev;
  int a = 0, b = 0;
  ev.Add([&] { ++a; });
  ev = [&] { ++b; };
  ev.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  {
    Subscription s = ev.Subscribe([&] { ++a; });
    ev.Invoke();
    EXPECT_EQ(a, 1);
  }
  ev.Invoke();
  EXPECT_EQ(a, 1);
  ev.Clear();
  EXPECT_TRUE(ev.empty());
  // A subscription that outlives its event is harmless.
  Subscription late;
  {
    Event<> shortLived;
    late = shortLived.Subscribe([] {});
  }
  late.reset();
}

TEST(EventTest, HandlerBoundToDestroyedTargetIsDropped) {
  engine::testing::World world;
  Event<> ev;
  int calls = 0;
  GameObject* go = GameObject::Create("Listener");
  ev.Add(go, [&] { ++calls; });
  ev.Invoke();
  DestroyImmediate(go);
  ev.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ev.empty());
}

TEST(EventTest, HandlerMayDestroyTheEventsOwner) {
  engine::testing::World world;
  struct Owner : Component {
    Event<> changed;
  };
  auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
  int after = 0;
  // This destroys the component that holds the event being raised, so Invoke must not rely on the
  // event's own storage afterwards; the second handler still runs.
  owner->changed.Add([&] { DestroyImmediate(owner->gameObject()); });
  owner->changed.Add([&] { ++after; });
  owner->changed.Invoke();
  EXPECT_EQ(after, 1);
}

}  // namespace
