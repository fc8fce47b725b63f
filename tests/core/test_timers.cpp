/*
 * Exercises countdown timers, the ticker that refreshes their listeners, time formatting, a
 * timeout watcher and a label that shows a countdown. Two clocks matter throughout: a timer's time
 * left comes from the wall clock, moved by clock().Advance, while ticks come from frames, moved by
 * Step and StepFor. StepFor leaves the wall clock where it is, so a test that wants an expiry
 * noticed first advances the clock and then steps past the next one-second tick. Timers are stored
 * under a preferences key, which lets a second world pick up what a first one saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/analytics_controller.h"
#include "core/ticker_listener.h"
#include "core/time_out_watcher.h"
#include "core/time_service.h"
#include "core/timer_listener.h"
#include "core/timer_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"
#include "tests/core/recording_analytics.h"

using engine::GameObject;
using tg::TimeFormat;
using tg::TimerManager;

namespace {

// Seconds since the Unix epoch. The stored-document test spells out start times as offsets from
// this value and the conversion test expects its calendar day, so those literals have to change
// together with it.
constexpr double kStart = 1798243200.0;  // the World's clock

// Records what the ticker tells a listener. Several probes can share one journal, which makes the
// order of updates between them visible, while removals are kept per probe.
struct Probe : tg::ITickerListener {
  std::string id;
  std::vector<std::string>* journal;
  std::vector<std::string> removed;
  explicit Probe(std::string name, std::vector<std::string>* j) : id(std::move(name)), journal(j) {}
  std::string GetId() const override { return id; }
  void UpdateListener() override { journal->push_back(id); }
  void RemoveListener(const std::string& timerId) override { removed.push_back(timerId); }
};

struct TimersTest : ::testing::Test {
  engine::testing::World world;
  // Members initialise in declaration order, so the world exists before this object is created in
  // it.
  TimerManager* manager = GameObject::Create("GameManager")->AddComponent<TimerManager>();
};

TEST_F(TimersTest, StoredDocumentKeepsCreationOrderAcrossRestarts) {
  manager->CreateTimerOrUpdateExists("PiratesTimer", 60);
  world.clock().Advance(10.5);
  manager->CreateTimerOrUpdateExists("WordTimer", 30);
  int raised = 0;
  // Subscribed after both timers were created, so the count covers the restart alone and shows
  // that a restart raises the new-timer event too.
  auto sub = manager->OnNewTimer().Subscribe([&](tg::Timer& t) {
    ++raised;
    EXPECT_EQ(t.ID, "PiratesTimer");
  });
  world.clock().Advance(5);
  manager->CreateTimerOrUpdateExists("PiratesTimer", 90);  // restarted: new start, keeps its place
  EXPECT_EQ(raised, 1);
  // PiratesTimer restarted 10.5 + 5 = 15.5 s after the world's start, WordTimer was created at
  // 10.5 s. The restart replaced the start and duration in place instead of moving the entry to
  // the end.
  EXPECT_EQ(engine::PlayerPrefs::GetString("TimersData"),
            R"({"timers":[{"ID":"PiratesTimer","startTime":1798243215.5,"duration":90.0},)"
            R"({"ID":"WordTimer","startTime":1798243210.5,"duration":30.0}]})");
  EXPECT_TRUE(world.Logged("Update timer PiratesTimer"));
  EXPECT_TRUE(world.Logged("Save timerData:{\"timers\":"));
}

TEST(TimersRestart, TimersRunOnTheWallClockWhileTheGameIsClosed) {
  std::string dir = (std::filesystem::temp_directory_path() / "tg-timers-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the buffer it is given, so dir holds the real
  // directory name from here on.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  engine::testing::World::Options options;
  // Preferences have to reach the disk, because the second world has nothing else to read the
  // first one's timers from.
  options.inMemoryPrefs = false;
  options.dataDir = dir;
  {
    engine::testing::World first(options);
    auto* m = GameObject::Create("GameManager")->AddComponent<TimerManager>();
    m->CreateTimerOrUpdateExists("reviewTimer", 600);
    m->CreateTimerOrUpdateExists("BattleTimer", 0);  // zero length: up at once
    // Flushes the preferences before the first world ends with this block.
    engine::PlayerPrefs::Save();
  }
  options.utc = kStart + 400;  // the device clock moved on while the app was closed
  {
    engine::testing::World second(options);
    auto* m = GameObject::Create("GameManager")->AddComponent<TimerManager>();
    tg::Timer* review = m->GetTimerOrNull("reviewTimer");
    ASSERT_NE(review, nullptr);
    // 600 s of duration less the 400 s that passed between the two worlds.
    EXPECT_DOUBLE_EQ(review->GetLeftTime(), 200);
    EXPECT_FALSE(review->IsTimeUp());
    EXPECT_DOUBLE_EQ(review->GetPassedTime(), 400);
    ASSERT_NE(m->GetTimerOrNull("BattleTimer"), nullptr);
    EXPECT_TRUE(m->GetTimerOrNull("BattleTimer")->IsTimeUp());

    // 400 + 250 = 650 s have now passed out of 600. The state is worked out from the clock when
    // asked, so no tick is needed, and the time left stops at 0 instead of reading -50.
    second.clock().Advance(250);  // no frames
    EXPECT_TRUE(review->IsTimeUp());
    EXPECT_DOUBLE_EQ(review->GetLeftTime(), 0);
    EXPECT_NE(m->GetTimerOrNull("reviewTimer"), nullptr)
        << "an expired timer stays until its owner removes it";
  }
  std::filesystem::remove_all(dir);
}

TEST(TimersCorrupt, UnreadableDocumentIsKeptAsideAndTimersStartEmpty) {
  engine::testing::World world;
  // JSON cut off in the middle of an entry, so it cannot be parsed.
  engine::PlayerPrefs::SetString("TimersData", "{\"timers\":[{\"ID\":");
  auto* m = GameObject::Create("GameManager")->AddComponent<TimerManager>();
  EXPECT_TRUE(m->timers().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString("TimersData_backup"), "{\"timers\":[{\"ID\":");
  EXPECT_EQ(world.LogCount(engine::LogLevel::Error), 1u);
  // Creating a timer saves a valid document again. The copy set aside has to survive that save, or
  // the unreadable data would be lost with the first new timer.
  m->CreateTimerOrUpdateExists("A", 5);
  EXPECT_EQ(engine::PlayerPrefs::GetString("TimersData_backup"), "{\"timers\":[{\"ID\":");
}

TEST_F(TimersTest, TickerUpdatesAtOnceThenOncePerSecondOfUnscaledTime) {
  std::vector<std::string> journal;
  Probe a("a", &journal), b("b", &journal);
  manager->AddTickerListener(&a);
  // The ticker's first step fires at once, and so does the registration.
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
  journal.clear();

  world.SetTimeScale(0);  // the ticker counts unscaled time
  // Just short of a second brings no update; the 0.1 s that follows crosses the boundary at 1.05 s
  // and brings exactly one.
  world.StepFor(0.95);
  EXPECT_TRUE(journal.empty());
  world.StepFor(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  journal.clear();

  manager->AddTickerListener(&b);
  manager->AddTickerListener(&b);  // once per listener
  // Registering while the ticker runs updates the listeners already present as well, so a is heard
  // after b. The repeated registration adds no second pass.
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"})) << "the last registered first";
  journal.clear();

  // A long frame is caught up one update per frame.
  world.SetDeltaTime(3.5);
  // A 3.5 s frame owes three whole seconds. Four frames follow in all, which leaves room for a
  // fourth pass, yet only three are made because the remaining half second is not a full tick.
  world.Step();
  world.SetDeltaTime(1.0 / 60);
  world.Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "b", "a", "b", "a"}));

  manager->RemoveTickerListener(&a);
  manager->RemoveTickerListener(&b);
  // The ticker stops when its last listener leaves.
  EXPECT_FALSE(manager->tickerRunning());
  journal.clear();
  manager->AddTickerListener(&a);  // a new ticker starts with an immediate step again
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
  // The manager was given the address of a local probe, so the probe has to leave before it goes
  // out of scope.
  manager->RemoveTickerListener(&a);
}

TEST_F(TimersTest, RemovingATimerTellsListenersOnlyWhenItExisted) {
  manager->CreateTimerOrUpdateExists("A", 100);
  manager->CreateTimerOrUpdateExists("B", 100);
  std::vector<std::string> journal;
  Probe probe("p", &journal);
  manager->AddTickerListener(&probe);
  auto* tickerB = manager->CreateObjectOfTickerListenerOrReturnExist("B");
  EXPECT_EQ(manager->CreateObjectOfTickerListenerOrReturnExist("B"), tickerB);
  EXPECT_EQ(tickerB->gameObject()->name(), "tickerListener_B");
  int updatesB = 0;
  // Subscribed after the listener was created, so updates made during its registration are not in
  // the count.
  auto sub = tickerB->OnUpdate.Subscribe([&](tg::Timer&) { ++updatesB; });

  std::string stored = engine::PlayerPrefs::GetString("TimersData");
  // An unknown id changes neither the stored document nor the listeners.
  manager->RemoveTimer("missing");
  EXPECT_EQ(engine::PlayerPrefs::GetString("TimersData"), stored);
  EXPECT_TRUE(probe.removed.empty());

  manager->RemoveTimer("A");
  // The probe's own id is "p", yet it hears about "A": removals go to ticker listeners whatever
  // their id, and each one has to compare the timer id itself.
  EXPECT_EQ(probe.removed, std::vector<std::string>{"A"});
  EXPECT_TRUE(world.Logged("Timer A удалён"));
  EXPECT_EQ(manager->GetTimerOrNull("A"), nullptr);
  world.StepFor(1.01);
  EXPECT_EQ(updatesB, 1) << "the listener of B still ticks";

  // Removing through the timer has the same effect on its listener as removing through the
  // manager. The count stays at 1 over the next tick.
  manager->GetTimerOrNull("B")->Remove();  // through the timer itself
  world.StepFor(1.01);
  EXPECT_EQ(updatesB, 1) << "the listener of B left with its timer";
  manager->RemoveTickerListener(&probe);
}

TEST_F(TimersTest, TickerListenerReportsTheEndAndLeaves) {
  manager->CreateTimerOrUpdateExists("DragWord", 2);
  auto* listener = manager->CreateObjectOfTickerListenerOrReturnExist("DragWord");
  int ends = 0;
  auto sub = listener->OnTime.Subscribe([&] { ++ends; });
  // Exactly the whole duration: 2 - 2 = 0 s left already counts as the end.
  world.clock().Advance(2);
  world.StepFor(1.01);
  EXPECT_EQ(ends, 1);
  // Three more seconds of frames bring no second end, because the listener unregistered itself
  // when it reported the first.
  world.StepFor(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(manager->tickerRunning());

  manager->DestroyTickerListener("DragWord");  // no longer registered: nothing to destroy
  EXPECT_NE(GameObject::Find("tickerListener_DragWord"), nullptr);
  // An id without a timer still yields a listener object and merely logs the miss. That object is
  // registered, so destroying it by id works, unlike the one above.
  auto* other = manager->CreateObjectOfTickerListenerOrReturnExist("gone");
  EXPECT_TRUE(world.Logged("Не найден таймер id:gone"));
  manager->DestroyTickerListener("gone");
  EXPECT_EQ(GameObject::Find("tickerListener_gone"), nullptr);
  (void)other;
}

TEST_F(TimersTest, FormattedQueryFloorsTheLeftTimeFirst) {
  manager->CreateTimerOrUpdateExists("T", 10);
  // Leaves 10 - 9.6 = 0.4 s, which floors to 0. The query therefore gives the text "00" and then
  // reports the time as up, although a fraction of a second remains.
  world.clock().Advance(9.6);
  std::vector<std::string> calls;
  auto run = [&](const std::string& id) {
    manager->GetFormattedTimerByTimerID(
        id, TimeFormat::s, [&](const std::string& text) { calls.push_back("update " + text); },
        [&] { calls.push_back("up"); }, [&] { calls.push_back("missing"); });
  };
  run("T");
  run("nope");
  EXPECT_EQ(calls, (std::vector<std::string>{"update 00", "up", "missing"}));
  EXPECT_TRUE(world.Logged("Таймер nope не найден"));
}

TEST(TimeFormats, SpanComponentsNotTotals) {
  // 3725 s is 1 h 2 min 5 s and 93784 s is 1 day 2 h 3 min 4 s. Units above the ones a format
  // shows are dropped, not folded in: 93784 as ms gives "03:04", without its day and hours. The
  // custom format prints the plain number, fraction included.
  struct Case {
    double seconds;
    TimeFormat format;
    const char* text;
  } cases[] = {
      {3725, TimeFormat::s, "05"},
      {93784, TimeFormat::s, "04"},
      {75, TimeFormat::s, "15"},
      {3725, TimeFormat::ms, "02:05"},
      {93784, TimeFormat::ms, "03:04"},
      {3725, TimeFormat::hms, "01:02:05"},
      {93784, TimeFormat::hms, "02:03:04"},
      {3725, TimeFormat::dhm, "0D:01h:02m"},
      {93784, TimeFormat::dhm, "1D:02h:03m"},
      {59.9, TimeFormat::ms, "00:59"},
      {3725, TimeFormat::custom, "3725"},
      {2.5, TimeFormat::custom, "2.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimerManager::GetFormatTime(c.seconds, c.format), c.text) << c.seconds;
}

TEST(TimeServiceTest, ConversionsFloorToWholeSeconds) {
  engine::testing::World world;
  EXPECT_DOUBLE_EQ(tg::TimeService::Now(), kStart);
  // The fraction is lost on the way to calendar time, so the round trip returns 1 and not 1.9.
  engine::CivilTime t = tg::TimeService::ConvertFromUnixTimestamp(1.9);
  EXPECT_EQ(t.second, 1);
  EXPECT_DOUBLE_EQ(tg::TimeService::ConvertToUnixTimestamp(t), 1);
  engine::CivilTime now = tg::TimeService::NowDateTime();
  EXPECT_EQ((std::vector<int>{now.year, now.month, now.day}), (std::vector<int>{2026, 12, 26}));
}

}  // namespace

namespace {

TEST(TimeOutWatcherTest, FiresOnRealTimeAndReportsUnlessCancelled) {
  engine::testing::World world;
  // The watcher keeps using this through the pointer it is given, so it is declared outside the
  // watcher's block.
  RecordingAnalytics analytics;
  int fired = 0;
  {
    tg::TimeOutWatcher watcher(&analytics);
    watcher.WatchTimeOut("signIn", 5, [&] { ++fired; });
    EXPECT_TRUE(world.Logged("Start timeOutWatcher [signIn]"));
    world.SetTimeScale(0);  // ignores the game's time scale
    world.StepFor(4.9);
    EXPECT_EQ(fired, 0);
    // 4.9 + 0.2 = 5.1 s takes the wait past its 5 s limit.
    world.StepFor(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(world.Logged("TimeOut for watcher [signIn] time:5"));
    EXPECT_EQ(analytics.events, std::vector<std::string>{"timeOutWatch:signIn"});

    watcher.WatchTimeOut("payments", 5, [&] { ++fired; });
    world.StepFor(1);
    watcher.Cancel();
    EXPECT_TRUE(world.Logged("Cancel timeOutWatcher [payments]"));
    // 1 + 6 = 7 s is well past the 5 s limit, so a call that survived the cancel would show up in
    // the count.
    world.StepFor(6);
    EXPECT_EQ(fired, 1);

    watcher.WatchTimeOut("gone", 1, [&] { ++fired; });
  }  // the watcher's end drops its pending call
  world.StepFor(2);
  EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

// Sets up a manager and builds labels bound to a timer id, counting how often they report the end.
struct TimerListenerTest : ::testing::Test {
  engine::testing::World world;
  TimerManager* manager = GameObject::Create("GameManager")->AddComponent<TimerManager>();
  int ups = 0;

  tg::TimerListener* MakeListener(const std::string& id, TimeFormat format) {
    auto* go = GameObject::Create("Timer");
    engine::ConstructionScope scope(go);
    auto* text = go->AddComponent<engine::Text>();
    // A placeholder that no format produces, so a test can tell a label that was left alone from
    // one that was written.
    text->SetText("--");
    auto* l = go->AddComponent<tg::TimerListener>();
    // The fields are filled in before the first Step, since that is when the listener starts and
    // looks for its timer.
    l->id = id;
    l->timeFormat = format;
    l->timerText = text;
    l->onTimerIsUp.Add([this] { ++ups; });
    return l;
  }
};

TEST_F(TimerListenerTest, CountsDownAndReportsTheEndOnce) {
  manager->CreateTimerOrUpdateExists("PiratesTimer", 65);
  tg::TimerListener* l = MakeListener("PiratesTimer", TimeFormat::ms);
  world.Step();  // Start
  EXPECT_EQ(l->timerText->text(), "01:05");
  // Leaves 65 - 64.5 = 0.5 s. The text floors to "00:00", but the listener waits for the real end,
  // which the next Advance brings.
  world.clock().Advance(64.5);
  world.StepFor(1.01);
  EXPECT_EQ(l->timerText->text(), "00:00");
  EXPECT_EQ(ups, 0) << "half a second is still left";
  world.clock().Advance(1);
  world.StepFor(1.01);
  EXPECT_EQ(ups, 1);
  world.StepFor(3);
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(manager->tickerRunning());
}

TEST_F(TimerListenerTest, AnExpiredTimerAtStartIsLeftAlone) {
  manager->CreateTimerOrUpdateExists("WordTimer", 1);
  // The timer ran out before the listener started, so the listener neither writes its text,
  // reports an end nor joins the ticker.
  world.clock().Advance(2);
  tg::TimerListener* l = MakeListener("WordTimer", TimeFormat::s);
  world.StepFor(2);
  EXPECT_EQ(l->timerText->text(), "--");
  EXPECT_EQ(ups, 0);
  EXPECT_FALSE(manager->tickerRunning());
}

TEST_F(TimerListenerTest, DisabledListenerStaysOffUntilSetUpAgain) {
  manager->CreateTimerOrUpdateExists("DragWord", 100);
  tg::TimerListener* l = MakeListener("DragWord", TimeFormat::s);
  world.Step();
  l->gameObject()->SetActive(false);
  // Enabling the object again does not put the listener back on the ticker; Setup does. The
  // seconds component of 100 s is 40, and after 10 more seconds Setup writes 30 at once.
  l->gameObject()->SetActive(true);
  world.clock().Advance(10);
  world.StepFor(2);
  EXPECT_EQ(l->timerText->text(), "40") << "unchanged since it left the ticker";
  l->Setup("DragWord");
  EXPECT_EQ(l->timerText->text(), "30");
}

TEST_F(TimerListenerTest, CustomFormatShowsTheAwaitingTextWhenUp) {
  manager->CreateTimerOrUpdateExists("coreTournament_timer", 90000);
  tg::TimerListener* l = MakeListener("coreTournament_timer", TimeFormat::custom);
  // The custom format takes its text from this function while time is left: 90000 / 86400 is cut
  // to 1.
  l->remainingTimeText = [](double s) { return std::to_string(static_cast<int>(s / 86400)) + " day"; };
  world.Step();
  EXPECT_EQ(l->timerText->text(), "1 day");
  world.clock().Advance(90000);
  world.StepFor(1.01);
  EXPECT_EQ(l->timerText->text(), "awaitingResults") << "without a hub the key itself";
  EXPECT_EQ(ups, 1);
}

}  // namespace
