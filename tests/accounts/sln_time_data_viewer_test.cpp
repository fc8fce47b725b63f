/*
 * Checks the steps between stored sessions and the screen. A row turns a session into a start
 * text, a weekday and a length and back again, a viewer loads, saves and generates whole lists,
 * and a chart shows one stored day at a time with its push time. A row answers a typed text either
 * with nothing, when it takes it, or with the reason for refusing it, and then keeps its former
 * value. Tests that use storage or the log create a World first; those of single rows need none.
 */
#include "accounts/sln_time_data_viewer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/text.h"

namespace tg {
namespace {

using namespace SmartLocalNotificationSystem;

// The seconds are added afterwards because they may carry a fraction, as in 9:05:12.7.
double Local(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  return engine::SecondsFromCivil(engine::CivilTime{y, mo, d, h, mi, 0}) + s;
}

TEST(SLNTimeDataViewerTest, ARowKeepsWholeSecondsAndANonNegativeDuration) {
  struct Case {
    Session session;
    const char* day;
    const char* shown;
    float duration;
    double start;
  } cases[] = {
      {{Local(2026, 3, 2, 9, 5, 12.7), Local(2026, 3, 2, 9, 35, 12.7), 0},
       "Monday",
       "02.03.2026 9:05",
       1800,
       Local(2026, 3, 2, 9, 5, 12)},
      // A session whose end was never written after its start: a row of no length.
      {{Local(2026, 12, 27, 23, 59), Local(2026, 12, 27, 23, 0), 0},
       "Sunday",
       "27.12.2026 23:59",
       0,
       Local(2026, 12, 27, 23, 59)},
  };
  // In the first case the start drops its 0.7 second, but the length is the difference of the two
  // stored times and stays 1800, so the end comes back as 9:35:12.
  for (const Case& c : cases) {
    const SessionData row(c.session);
    EXPECT_EQ(row.dayOfWeek, c.day);
    EXPECT_EQ(row.StartText(), c.shown);
    EXPECT_FLOAT_EQ(row.duration, c.duration);
    // The end is rebuilt as start plus length. A stored end that lies before the start therefore
    // comes back equal to the start.
    const Session back = row.ToSession();
    EXPECT_DOUBLE_EQ(back.startTime, c.start);
    EXPECT_DOUBLE_EQ(back.endTime, c.start + c.duration);
  }
}

TEST(SLNTimeDataViewerTest, ARowTakesOnlyTextsThatAreADateAndTimeAndALengthOfADayAtMost) {
  // The state a refused text has to leave behind: 9:00 on a Monday, 1800 seconds long.
  const Session stored{Local(2026, 3, 2, 9), Local(2026, 3, 2, 9, 30), 0};
  struct Case {
    const char* start;
    const char* minutes;
    // True only when both texts are taken; one refusal is enough to make it false.
    bool taken;
    double startAfter;  // of the row when taken
    // In seconds, while the text is in minutes: "12,5", with a decimal comma, gives 750.
    float durationAfter;
  } cases[] = {
      {" 2.3.2026 21:05 ", "12,5", true, Local(2026, 3, 2, 21, 5), 750},
      {"29.02.2028 0:00", "1440", true, Local(2028, 2, 29), 86400},
      {"01.01.1970 0:00", "0", true, 0, 0},
      {"29.02.2027 0:00", "30", false},
      {"31.04.2026 9:00", "30", false},
      {"02.03.2026 24:00", "30", false},
      {"02.03.2026 9:60", "30", false},
      {"31.12.1969 23:59", "30", false},
      {"02.03.2026", "30", false},
      {"02.03.2026 9:5", "30", false},
      {"02.03.2026 9:05", "-1", false},
      {"02.03.2026 9:05", "1440.5", false},
      {"02.03.2026 9:05", "NaN", false},
      {"02.03.2026 9:05", "half an hour", false},
  };
  // The cases sit on both sides of each limit. 29 February is taken in 2028 and refused in 2027,
  // 1440 minutes are a whole day while 1440.5 are too many, and the earliest start is second 0 of
  // 1970, one minute after a refused one.
  for (const Case& c : cases) {
    SessionData row(stored);
    const std::optional<std::string> startRefused = row.SetStartText(c.start);
    // Called even when the start was refused: the two texts are judged separately, so a bad date
    // does not keep a good length out.
    const std::optional<std::string> lengthRefused = row.SetLengthText(c.minutes);
    EXPECT_EQ(!startRefused && !lengthRefused, c.taken) << c.start << " / " << c.minutes;
    // Searching backwards from position 0 can match only at the very beginning, which makes this a
    // prefix check.
    if (startRefused) EXPECT_EQ(startRefused->rfind("Start: ", 0), 0u) << *startRefused;
    if (lengthRefused) EXPECT_EQ(*lengthRefused, "Length: write the minutes as a number from 0 to 1440");
    const Session back = row.ToSession();
    // When just one text is refused, only that side is compared with its old value.
    if (startRefused)
      EXPECT_DOUBLE_EQ(back.startTime, stored.startTime) << c.start;
    else if (c.taken)
      EXPECT_DOUBLE_EQ(back.startTime, c.startAfter) << c.start;
    if (lengthRefused)
      EXPECT_FLOAT_EQ(row.duration, 1800) << c.minutes;
    else if (c.taken)
      EXPECT_FLOAT_EQ(row.duration, c.durationAfter) << c.minutes;
    // This holds after a refusal as well, when both still belong to the stored start.
    EXPECT_EQ(row.dayOfWeek, LocalTimeService::DayOfWeekName(row.startTime))
        << "the weekday follows the start";
  }
}

TEST(SLNTimeDataViewerTest, SavedRowsAreTheStoredSessionsTheNextLoadReads) {
  engine::testing::World world;
  AllSessions{{{Local(2026, 3, 2, 9), Local(2026, 3, 2, 10), 0}}}.Save();
  SLNTimeDataViewer viewer;
  viewer.LoadData();
  ASSERT_EQ(viewer.sessionData.size(), 1u);
  // The row is changed directly, in seconds: 600 after 9:00 ends at 9:10. SaveData has to build
  // the stored sessions from the rows, or the old end of 10:00 would come back.
  viewer.sessionData[0].duration = 600;
  viewer.SaveData();
  SLNTimeDataViewer reread;
  reread.LoadData();
  ASSERT_EQ(reread.sessions.sessions.size(), 1u);
  EXPECT_DOUBLE_EQ(reread.sessions.sessions[0].endTime, Local(2026, 3, 2, 9, 10));
}

TEST(SLNTimeDataViewerTest, GeneratedSessionsLieInTheLastThirtyDaysInOrderAndAreStored) {
  engine::testing::World world;
  // A fixed seed gives the same list on each run, so the lower bound on the count cannot fail by
  // chance.
  engine::Random::InitState(3);
  SLNTimeDataViewer viewer;
  const double now = LocalTimeService::Now();
  viewer.GenerateSessionData();
  const std::vector<Session>& made = viewer.sessions.sessions;
  // 30 days are 2,592,000 seconds, which makes about 259 toggles. A session takes two of them, one
  // to begin and one to end, hence about 130.
  ASSERT_GT(made.size(), 50u) << "about 130 sessions are expected at one toggle in 10,000 seconds";
  // One second before the period begins, because the loop asks for a start strictly later than
  // this and a session may begin at the very first moment.
  double previousEnd = now - 30 * 86400.0 - 1;
  // Comparing each start with the previous end proves both the order and that no two sessions
  // overlap.
  for (const Session& s : made) {
    EXPECT_GT(s.startTime, previousEnd);
    EXPECT_GT(s.endTime, s.startTime);
    previousEnd = s.endTime;
  }
  EXPECT_LE(previousEnd, now);
  EXPECT_EQ(AllSessions::Load().sessions.size(), made.size());
  EXPECT_TRUE(world.Logged("Сгенерировано " + std::to_string(made.size()) + " сессий для 30 дней"));
}

TEST(DrawDaySessionTest, ShowsEachStoredDayWithThePlannersPushTime) {
  engine::testing::World world;
  // Monday: a short session and a long run of two close ones; Tuesday: one session.
  AllSessions{{{Local(2026, 3, 2, 8), Local(2026, 3, 2, 8, 10), 0},
               {Local(2026, 3, 2, 19), Local(2026, 3, 2, 20), 0},
               {Local(2026, 3, 2, 20, 30), Local(2026, 3, 2, 21), 0},
               {Local(2026, 3, 3, 7, 15), Local(2026, 3, 3, 7, 45), 0}}}
      .Save();
  engine::GameObject* go = engine::GameObject::Create("Viewer");
  auto* draw = go->AddComponent<DrawDaySession>();
  // The chart and the text are set before LoadData, which already draws the first day.
  draw->chart = engine::GameObject::Create("Plot", go);
  draw->dayText = engine::GameObject::Create("Day", go)->AddComponent<engine::Text>();
  draw->LoadData();
  ASSERT_EQ(draw->dateTimes.size(), 2u);
  EXPECT_EQ(draw->currentDate.day, 2);
  // An hour of the day: 60 minutes at weight 2 beat the ten minutes at 8:00.
  EXPECT_FLOAT_EQ(draw->optimalTime, 19);
  EXPECT_EQ(draw->dayText->text(), "02.03.2026 Monday: 3 sessions, push at 19:00");
  EXPECT_NE(draw->chart->FindChild("Drawing/OptimalTime"), nullptr);
  // Tuesday has a single session, so its start is the push time, and 7:15 shows that the minutes
  // are kept.
  draw->ShowNextDay();
  EXPECT_EQ(draw->dayText->text(), "03.03.2026 Tuesday: 1 sessions, push at 7:15");
  draw->ShowNextDay();
  EXPECT_EQ(draw->currentDate.day, 2) << "past the last day the first comes round";
  EXPECT_EQ(draw->chart->childCount(), 1u) << "each drawing replaces the last";
}

TEST(DrawDaySessionTest, WithNoStoredSessionsTheChartSaysSo) {
  engine::testing::World world;
  engine::GameObject* go = engine::GameObject::Create("Viewer");
  auto* draw = go->AddComponent<DrawDaySession>();
  draw->chart = engine::GameObject::Create("Plot", go);
  draw->dayText = engine::GameObject::Create("Day", go)->AddComponent<engine::Text>();
  draw->LoadData();
  // With no days there is nothing to step to, so this has to leave the message standing.
  draw->ShowNextDay();
  EXPECT_FALSE(draw->dayShown);
  EXPECT_EQ(draw->dayText->text(), "No stored sessions");
}

}  // namespace
}  // namespace tg
