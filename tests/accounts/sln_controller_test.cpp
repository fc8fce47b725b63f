/*
 * Drives the planner of local reminders in a simulated world whose clock the tests set. Play
 * sessions saved to storage are folded by Init into one reference day per weekday, the hour of a
 * reminder is read from that reference, and a recording device keeps what SendNotifications
 * schedules. Most tests build a World first, then a Planner, set its tournament or options, call
 * Init and SendNotifications in that order, and read the device. Stored sessions have to be saved
 * before Init, which is when past days are folded in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "accounts/sln_controller.h"
#include "core/settings_controller.h"
#include "engine/core/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "platform/local_notifications.h"

namespace tg {
namespace {

using engine::CivilTime;

// Turns a calendar time into seconds with no offset applied. The tests use the result both for
// local times, as sessions store them, and for UTC instants given to a clock, so the caller has to
// know which one it means.
double Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::SecondsFromCivil(CivilTime{y, mo, d, h, mi, s});
}

// The start is in seconds but the length in minutes: At(monday + 10 * 3600, 30) runs from 10:00 to
// 10:30. The weight stays 0 because the planner works it out itself.
Session At(double start, double minutes) {
  return Session{start, start + minutes * 60, 0};
}

// Every test that expects a plan needs this, because with the setting left at its default nothing
// is scheduled.
void EnablePlanning() {
  *SettingsController::Current().settings.Field(SettName::notificationSettings) = R"({"disableSLN":false})";
}

// A planner with a recording device, whose league state and options the test sets.
struct Planner {
  platform::RecordingLocalNotifications device;
  std::optional<CoreTournamentState> tournament;
  bool pushAllowed = true;
  bool testPush = false;
  std::vector<std::string> opened;
  // Declared last so that it is destroyed first: the callbacks it was given reach into the members
  // above.
  std::unique_ptr<SLNController> sln;

  // The callbacks read the members when they are called, so a test may change tournament,
  // pushAllowed or testPush after construction. They capture this, so a Planner has to stay where
  // it was built.
  Planner() {
    LocalNotificationsSender::Host host;
    host.device = [this] { return &device; };
    host.disableSLN = [] { return SLNSettings::GetSettings().disableSLN; };
    host.pushAllowed = [this] { return pushAllowed; };
    host.useTestPush = [this] { return testPush; };
    host.reportOpened = [this](const std::string& type) { opened.push_back(type); };
    sln = std::make_unique<SLNController>([this] { return tournament; }, host);
  }

  // Keeps the device's own order, which the tests compare too. The type is recognised by the
  // intent data.
  std::vector<std::string> ScheduledTypes() const {
    std::vector<std::string> out;
    for (const auto& s : device.scheduled()) out.push_back(s.notification.intentData);
    return out;
  }
  // Takes the first match. Without one the result is empty, so a comparison with an expected time
  // fails instead of reading a missing entry.
  std::optional<CivilTime> FireTime(const std::string& type) const {
    for (const auto& s : device.scheduled())
      if (s.notification.intentData == type) return s.notification.fireTime;
    return std::nullopt;
  }
};

// Takes the UTC instant, not the local one: 09:00 UTC with an offset of 3 * 3600 makes it 12:00
// local.
engine::testing::World::Options AtLocal(double utc, int offset) {
  engine::testing::World::Options o;
  o.utc = utc;
  o.utcOffsetSeconds = offset;
  return o;
}

TEST(SLNDataServiceTest, WeightsFollowChainsAndTheBestSessionIsTheFirstOfTheLargestValue) {
  engine::testing::World world;
  double monday = Local(2026, 12, 21);
  struct Case {
    const char* name;
    std::vector<Session> sessions;
    std::vector<float> weights;
    // Position in the list of sessions as given, counted from 0.
    int optimal;
  };
  // Weights double backwards along a chain, so three close sessions get 4, 2 and 1. In the first
  // case the gap from 10:30 to 10:45 links the pair, while the gap from 9:00 to 10:00 in the third
  // is exactly an hour and already breaks it. Sessions of zero length are worth nothing even at
  // weight 1, so the first index remains.
  const Case cases[] = {
      {"a chained pair", {At(monday + 10 * 3600, 30), At(monday + 10.75 * 3600, 15)}, {2, 1}, 0},
      {"a chain of three", {At(monday + 8 * 3600, 10), At(monday + 8.5 * 3600, 10), At(monday + 9 * 3600, 10)},
       {4, 2, 1}, 0},
      {"a gap of a full hour breaks the chain", {At(monday + 8 * 3600, 60), At(monday + 10 * 3600, 60)}, {1, 1}, 0},
      {"equal values: the earlier wins", {At(monday + 8 * 3600, 30), At(monday + 20 * 3600, 30)}, {1, 1}, 0},
      {"the longer later one wins", {At(monday + 8 * 3600, 10), At(monday + 20 * 3600, 40)}, {1, 1}, 1},
      {"past midnight the hours go above 24", {At(monday + 23.5 * 3600, 90)}, {1}, 0},
      {"nothing above 0 gives index 0", {At(monday + 8 * 3600, 0), At(monday + 9 * 3600, 0)}, {1, 1}, 0},
  };
  for (const Case& c : cases) {
    SLNDataService data(c.sessions, 1);
    // Stops at a wrong size, because the loop below indexes by the expected count.
    ASSERT_EQ(data.sessionsNormalized().size(), c.weights.size()) << c.name;
    for (size_t i = 0; i < c.weights.size(); ++i)
      EXPECT_EQ(data.sessionsNormalized()[i].Weight(), c.weights[i]) << c.name << " #" << i;
    EXPECT_EQ(data.GetOptimalTimeIndex(), c.optimal) << c.name;
  }
  // Hours are counted from midnight of the day the session began: 23:30 plus 90 minutes is 25.0,
  // not 1.0, so the end stays greater than the start.
  EXPECT_DOUBLE_EQ(At(monday + 23.5 * 3600, 90).GetEndTimeNormalized(), 25.0);
  // An empty list has no best session at all, unlike a list of worthless sessions, which still
  // gives the first.
  EXPECT_FALSE(SLNDataService({}, 1).GetOptimalSession());
}

TEST(SLNControllerTest, SessionsOfPastDaysBecomeTheirWeekdaysReferenceAndTodaysStay) {
  // Saturday 2026-12-26, 12:00 local at UTC+3.
  engine::testing::World world(AtLocal(Local(2026, 12, 26, 9), 3 * 3600));
  // These are local times, the form in which sessions are stored; the World above got 09:00 UTC
  // for noon of the same day.
  double monday = Local(2026, 12, 21), lastMonday = Local(2026, 12, 14), today = Local(2026, 12, 26);
  AllSessions{{At(monday + 10 * 3600, 30), At(monday + 10.75 * 3600, 15), At(today + 11 * 3600, 20)}}.Save();
  Planner p;
  p.sln->Init();

  ReferenceWeek week = ReferenceWeek::Load();
  // Past sessions are moved, not copied: Monday's two go to the reference and leave the stored
  // list, so only Saturday's one is left there.
  ASSERT_EQ(week.days.size(), 1u);
  EXPECT_EQ(week.days[0].dayOfWeek, "Monday");
  EXPECT_EQ(week.days[0].sessions.size(), 2u);
  ASSERT_EQ(AllSessions::Load().sessions.size(), 1u) << "today's session stays in \"Sessions\"";
  EXPECT_EQ(AllSessions::Load().sessions[0].startTime, today + 11 * 3600);

  // The argument picks the day and the answer supplies the hour. The 10:00 session lasts 30
  // minutes at weight 2 and beats the 15 minutes at weight 1 that follow it, so 07:00 becomes
  // 10:00 on the same date.
  CivilTime nextMonday = p.sln->GetOptimalTimeForPush(engine::CivilFromSeconds(Local(2026, 12, 28, 7)));
  EXPECT_EQ(nextMonday, engine::CivilFromSeconds(Local(2026, 12, 28, 10))) << "the chained 10:00 session";
  CivilTime tuesday = p.sln->GetOptimalTimeForPush(engine::CivilFromSeconds(Local(2026, 12, 29, 7)));
  EXPECT_EQ(tuesday, engine::CivilFromSeconds(Local(2026, 12, 29, 19))) << "no reference: 19:00";

  // A later Monday played less keeps the reference; one 30 days old is replaced whatever it held.
  struct Case {
    double referenceAgeDays;
    double laterMinutes;
    // 2 means that the old reference was kept, 1 that the single later session took its place.
    size_t sessionsAfter;
  };
  // The reference holds 30 + 15 = 45 minutes. Ten minutes do not displace it, 45 minutes do
  // although the totals are equal, and at an age of 30 days one minute is enough.
  for (Case c : {Case{5, 10, 2}, Case{5, 45, 1}, Case{30, 1, 1}}) {
    // Both stores are written anew on each pass, so no case inherits the reference the previous
    // one left.
    ReferenceWeek{{ReferenceDay{"Monday", {At(lastMonday + 10 * 3600, 30), At(lastMonday + 11 * 3600, 15)},
                                LocalTimeService::Now() - c.referenceAgeDays * 86400}}}
        .Save();
    AllSessions{{At(monday + 15 * 3600, c.laterMinutes)}}.Save();
    // Runs the folding step by itself, with default settings, instead of a second Init.
    SLNReferenceDays(SLNSettings{}).CheckStoredSessionAndUpdateDaysReferences();
    EXPECT_EQ(ReferenceWeek::Load().days[0].sessions.size(), c.sessionsAfter)
        << "age " << c.referenceAgeDays << ", later day " << c.laterMinutes << " min";
  }
}

// The timer works without Init. Steps decide when it writes, the clock decides how long the
// session is.
TEST(SLNControllerTest, TheSessionTimerWritesTheRunEveryTenSecondsOfRunningTime) {
  engine::testing::World world;
  Planner p;
  world.StepFor(9.9);
  EXPECT_TRUE(AllSessions::Load().sessions.empty());
  // Moves the clock without running a frame, which must not bring the write forward. The 0.2
  // seconds stepped afterwards cross the ten-second mark.
  world.clock().Advance(600);
  world.StepFor(0.2);
  ASSERT_EQ(AllSessions::Load().sessions.size(), 1u);
  world.clock().Advance(600);
  // The second write extends the stored session to the new end. Its length is the two clock jumps,
  // 600 + 600 = 1200 seconds.
  world.StepFor(10);
  std::vector<Session> stored = AllSessions::Load().sessions;
  ASSERT_EQ(stored.size(), 1u) << "one run is one session";
  EXPECT_NEAR(stored[0].GetSessionLength(), 1200, 1);
  EXPECT_EQ(stored[0].weight, 0) << "the weight is computed, not stored";
}

// Nothing is stored, so no weekday has a reference and each reminder falls back to 19:00. The plan
// is made at noon, yet d1 is for the next day and not for the same evening.
TEST(LocalNotificationsSenderTest, AFreshInstallPlansEveryRetentionReminderAt19OfItsDay) {
  engine::testing::World world(AtLocal(Local(2026, 12, 26, 9), 3 * 3600));
  EnablePlanning();
  Planner p;
  p.sln->Init();
  p.sln->SendNotifications();
  EXPECT_EQ(p.ScheduledTypes(), (std::vector<std::string>{"push_retention_d1", "push_retention_d3",
                                                          "push_retention_d7", "push_retention_d14",
                                                          "push_retention_d28"}))
      << "no league reminders without a tournament; never d5 nor the update push";
  for (auto [type, days] : {std::pair{"push_retention_d1", 1}, {"push_retention_d3", 3}, {"push_retention_d7", 7},
                            {"push_retention_d14", 14}, {"push_retention_d28", 28}})
    EXPECT_EQ(p.FireTime(type), engine::CivilFromSeconds(Local(2026, 12, 26, 19) + days * 86400.0)) << type;
  // In this world the title and the text come out as the type name with a suffix added.
  const auto& first = p.device.scheduled()[0];
  EXPECT_EQ(first.channel, "channel_id");
  EXPECT_EQ(first.notification.title, "push_retention_d1_title");
  EXPECT_EQ(first.notification.text, "push_retention_d1_message");
  EXPECT_EQ(first.notification.smallIcon, "icon_0");
  EXPECT_EQ(first.notification.largeIcon, "icon_1");
}

TEST(LocalNotificationsSenderTest, LeagueRemindersFollowTheTournamentsForecast) {
  engine::testing::World world;
  EnablePlanning();
  // Fire times are local but are compared below with times counted from UTC; that works because
  // the default World has no offset.
  double now = world.clock().UtcNow();
  // The forecast fields count hours from now, while secondsLeft counts seconds. The -1 stands for
  // an event that is not forecast and gives no reminder.
  CoreTournamentState running;
  running.playerPoints = 40;
  running.hasTimer = true;
  running.secondsLeft = 5 * 3600;
  running.timeToOutFirstPlace = 2;
  running.timeToOutPromotionZone = -1;
  running.timeToEnterDemotionZone = 6.5;
  running.timeOfFinal = 5;
  running.playerInDemotionZone = true;
  CoreTournamentState noPoints = running;
  noPoints.playerPoints = 0;
  CoreTournamentState timeUp = running;
  timeUp.secondsLeft = 0;
  CoreTournamentState lastHour = running;
  // 3000 seconds is less than an hour, so there is no room left for the reminder one hour before
  // the end. Being outside the zone removes push_league_enter_outzone as well.
  lastHour.secondsLeft = 3000;
  lastHour.playerInDemotionZone = false;
  struct Case {
    const char* name;
    std::optional<CoreTournamentState> tournament;
    std::vector<std::pair<std::string, double>> planned;  // league type and hours from now
  };
  // In the running case 5 hours left minus one gives 4 for push_league_end_in_hour_1, and 2, 6.5
  // and 5 are the forecast fields unchanged. The final reminder stays at 5 in the last-hour case
  // too, so it follows timeOfFinal and not secondsLeft.
  const Case cases[] = {
      {"none running", std::nullopt, {}},
      {"no points: only the invitation, 3 h ahead", noPoints, {{"push_league_join_tournament", 3}}},
      {"time up", timeUp, {}},
      {"running",
       running,
       {{"push_league_end_in_hour_1", 4},
        {"push_league_lost_first_place", 2},
        {"push_league_enter_outzone", 3},
        {"push_league_outzone", 6.5},
        {"push_league_tournament_is_over", 5}}},
      {"the last hour, outside the zone", lastHour, {{"push_league_lost_first_place", 2},
                                                    {"push_league_outzone", 6.5},
                                                    {"push_league_tournament_is_over", 5}}},
  };
  for (const Case& c : cases) {
    Planner p;
    p.tournament = c.tournament;
    p.sln->Init();
    p.sln->SendNotifications();
    std::vector<std::string> types = p.ScheduledTypes();
    // The five retention reminders are planned first, so the league ones begin at index 5. This
    // relies on all five being there.
    std::vector<std::string> league(types.begin() + 5, types.end());
    std::vector<std::string> expected;
    for (const auto& [type, hours] : c.planned) expected.push_back(type);
    EXPECT_EQ(league, expected) << c.name;
    for (const auto& [type, hours] : c.planned)
      EXPECT_EQ(p.FireTime(type), engine::CivilFromSeconds(now + hours * 3600)) << c.name << ": " << type;
  }
}

// A plan needs the setting on, Init done and notifications allowed. The test push passes through
// the same gates: it adds nothing when the setting is off or the player declined.
TEST(LocalNotificationsSenderTest, WhatGatesThePlan) {
  struct Case {
    const char* name;
    bool enabled;
    bool inited;
    bool pushAllowed;
    bool testPush;
    size_t planned;
  };
  const Case cases[] = {
      {"disableSLN left at its default", false, true, true, true, 0},
      {"before Init", true, false, true, false, 0},
      {"the player declined notifications", true, true, false, true, 0},
      {"planning on", true, true, true, false, 5},
      {"with the test push", true, true, true, true, 6},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    if (c.enabled) EnablePlanning();
    Planner p;
    p.pushAllowed = c.pushAllowed;
    p.testPush = c.testPush;
    // A leftover of an earlier plan has to go even when nothing new is planned, or a player who
    // declined would still be reminded.
    p.device.Schedule({}, "channel_id");  // planned at an earlier loss of focus
    if (c.inited) p.sln->Init();
    p.sln->SendNotifications();
    EXPECT_EQ(p.device.scheduled().size(), c.planned) << c.name;
    EXPECT_EQ(p.device.cancelCount(), 1) << c.name;
    ASSERT_EQ(p.device.channels().size(), 1u) << c.name;
    EXPECT_EQ(p.device.channels()[0].name, "Default Channel");
    // The test push comes on top of the five retention reminders, 5 + 1 = 6, and fires two minutes
    // from now.
    if (c.testPush && c.planned)
      EXPECT_EQ(p.FireTime("testNotification"), engine::CivilFromSeconds(world.clock().LocalNow() + 120));
  }
  engine::testing::World world;
  Planner p;
  // Before Init the answer is empty and the reason is logged.
  EXPECT_FALSE(p.sln->GetNotification(NotificationType::push_retention_d1));
  EXPECT_TRUE(world.Logged("Smart Local Notification System is not inited! Call Init() first."));
}

// The delay counts stepped time: nothing is reported after 14.9 seconds, one entry is there after
// 15.1, and it is still the only one 30 seconds later.
TEST(LocalNotificationsSenderTest, AnOpeningIsReportedOnceAndTheReceivedHandlerIsAddedOnce) {
  engine::testing::World world;
  EnablePlanning();
  Planner p;
  p.sln->Init();
  p.device.OpenFromNotification("push_league_end_in_hour_1");
  for (int i = 0; i < 3; ++i) p.sln->SendNotifications();  // three losses of focus
  world.StepFor(14.9);
  EXPECT_TRUE(p.opened.empty()) << "15 seconds later";
  world.StepFor(0.2);
  EXPECT_EQ(p.opened, std::vector<std::string>{"push_league_end_in_hour_1"});
  world.StepFor(30);
  EXPECT_EQ(p.opened.size(), 1u);

  p.device.OpenFromNotification("push_retention_d3");  // a later tap opens the app again
  p.sln->SendNotifications();
  world.StepFor(16);
  EXPECT_EQ(p.opened, (std::vector<std::string>{"push_league_end_in_hour_1", "push_retention_d3"}));

  // Five losses of focus in all, one handler: a notification that arrives is logged once.
  size_t before = world.LogCount(engine::LogLevel::Log);
  ASSERT_TRUE(p.device.Deliver(p.device.scheduled()[0].id));
  EXPECT_EQ(world.LogCount(engine::LogLevel::Log) - before, 1u);
  EXPECT_TRUE(world.Logged("Notification received : "));
}

// Central European time: UTC+1, and UTC+2 from 2026-03-29 01:00 UTC.
class EuropeanClock final : public engine::Clock {
 public:
  explicit EuropeanClock(double utc) : now_(utc) {}
  // The time stands still; a test moves it by installing another clock with a later instant.
  double UtcNow() const override { return now_; }
  // Goes by the instant asked about and not by now_, so times on both sides of the change get
  // their own offset: 00:30 UTC is 01:30 local, 02:00 UTC is 04:00.
  int UtcOffsetSeconds(double utc) const override {
    return utc >= engine::SecondsFromCivil(CivilTime{2026, 3, 29, 1}) ? 7200 : 3600;
  }

 private:
  double now_;
};

TEST(SLNControllerTest, AcrossTheSpringChangeAReminderKeepsItsWallClockHour) {
  engine::testing::World world;
  // Saturday 2026-03-28 12:00 local (UTC+1); the clocks go forward in the night.
  world.engine().SetClock(std::make_unique<EuropeanClock>(Local(2026, 3, 28, 11)));
  EnablePlanning();
  double lastSunday = Local(2026, 3, 22), saturday = Local(2026, 3, 28);
  // Only last Sunday's session can become a reference here. Saturday is still today, so its
  // session stays in the stored list.
  AllSessions{{At(lastSunday + 10 * 3600, 40), At(saturday + 9 * 3600, 20)}}.Save();
  Planner p;
  p.sln->Init();
  p.sln->SendNotifications();
  // Sunday 2026-03-29, the day of the change (23 hours long): still 10:00 on the wall clock.
  EXPECT_EQ(p.FireTime("push_retention_d1"), engine::CivilFromSeconds(Local(2026, 3, 29, 10)));
  // Three days after Saturday is Tuesday, which has no reference, hence 19:00, again by the wall
  // clock.
  EXPECT_EQ(p.FireTime("push_retention_d3"), engine::CivilFromSeconds(Local(2026, 3, 31, 19)));
  // The sessions of the day of the change are its own local day's, wherever the hour jumped.
  world.engine().SetClock(std::make_unique<EuropeanClock>(Local(2026, 3, 29, 0, 30)));  // 01:30 local
  // The run takes its start time here, so the clock for 01:30 has to be installed first.
  SLNSessionTimer run;
  // Only 90 minutes pass, from 00:30 to 02:00 UTC, but the session is kept in local time and so
  // runs from hour 1.5 to hour 4.0.
  world.engine().SetClock(std::make_unique<EuropeanClock>(Local(2026, 3, 29, 2)));  // 04:00 local
  run.UpdateCurrentSession();
  Session stored = AllSessions::Load().sessions.back();
  EXPECT_EQ(LocalTimeService::GetStartOfDay(stored.startTime), Local(2026, 3, 29));
  EXPECT_DOUBLE_EQ(stored.GetStartTimeNormalized(), 1.5);
  EXPECT_DOUBLE_EQ(stored.GetEndTimeNormalized(), 4.0);
}

}  // namespace
}  // namespace tg
