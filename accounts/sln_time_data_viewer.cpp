/*
 * Turns stored sessions into editable rows and back, fills the store with random samples, and
 * draws one day as a chart. The viewer derives its rows from the loaded sessions and, on saving,
 * rebuilds the sessions from the sorted rows. The chart component works from its own list:
 * SetSessions collects the dates, ShowDaysSessions picks one date's sessions, and Draw rebuilds
 * the picture from that pick. Indices into the full list travel with the pick, so a tapped box
 * reports its position in that list, not in the day.
 */
#include "accounts/sln_time_data_viewer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>

#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"

namespace tg {

namespace SmartLocalNotificationSystem {

namespace {

constexpr double kDay = 86400;

bool SameDate(const engine::CivilTime& a, const engine::CivilTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Rounds to whole minutes before splitting, so the minutes cannot come out as 60: 9.999 hours is
// 599.94 minutes, rounded to 600 and written 10:00.
std::string Clock(double hours) {
  const int minutes = static_cast<int>(std::lround(hours * 60));
  return engine::Format("{0}:{1:D2}", minutes / 60, minutes % 60);
}

}  // namespace

// An end before the start gives length 0. The session field keeps the source as it came; edits
// change startTime and duration, which ToSession reads.
SessionData::SessionData(const Session& from)
    : dayOfWeek(LocalTimeService::DayOfWeekName(LocalTimeService::ConvertFromUnixTimestamp(from.startTime))),
      startTime(LocalTimeService::ConvertFromUnixTimestamp(from.startTime)),
      duration(static_cast<float>(std::max(0.0, from.endTime - from.startTime))),
      session(from) {}

Session SessionData::ToSession() const {
  const double start = LocalTimeService::ConvertToUnixTimestamp(startTime);
  return Session{start, start + duration, 0};
}

std::string SessionData::StartText() const {
  return engine::Format("{0:D2}.{1:D2}.{2} {3}:{4:D2}", startTime.day, startTime.month, startTime.year,
                        startTime.hour, startTime.minute);
}

// 1000 seconds is 16.666 minutes, written 16.67; typed back, SetLengthText gets 1000.2 seconds and
// rounds to 1000. Two decimals are enough to bring back a length in whole seconds.
std::string SessionData::LengthText() const {
  return engine::ToString(std::round(duration / 60.0 * 100) / 100);
}

void SessionData::SetStart(double t) {
  startTime = LocalTimeService::ConvertFromUnixTimestamp(std::floor(t));
  dayOfWeek = LocalTimeService::DayOfWeekName(startTime);
}

std::optional<std::string> SessionData::SetStartText(std::string_view text) {
  static const std::regex kPattern(R"(\s*(\d{1,2})\.(\d{1,2})\.(\d{4})\s+(\d{1,2}):(\d{2})\s*)");
  std::cmatch m;
  if (!std::regex_match(text.begin(), text.end(), m, kPattern))
    return "Start: write it as dd.MM.yyyy H:mm, e.g. 02.03.2026 9:05";
  const int day = std::stoi(m[1]), month = std::stoi(m[2]), year = std::stoi(m[3]);
  const int hour = std::stoi(m[4]), minute = std::stoi(m[5]);
  // The month's length is the distance from its first day to the first of the next month; for
  // December that is January of the following year. February 2026 has 28 days, so 29.02.2026 is
  // refused. The month is checked before the day because this count needs a valid one.
  if (year < 1970 || month < 1 || month > 12 || day < 1 ||
      day > engine::DaysFromCivil(month == 12 ? year + 1 : year, month % 12 + 1, 1) -
                engine::DaysFromCivil(year, month, 1) ||
      hour > 23 || minute > 59)
    return "Start: " + std::string(text) + " is not a date and time on the calendar";
  SetStart(LocalTimeService::ConvertToUnixTimestamp(engine::CivilTime{year, month, day, hour, minute, 0}));
  return std::nullopt;
}

std::optional<std::string> SessionData::SetLengthText(std::string_view minutes) {
  const std::optional<double> value = engine::ParseDouble(minutes);
  // NaN would pass both range comparisons, hence the isfinite test.
  if (!value || !std::isfinite(*value) || *value < 0 || *value * 60 > kMaxDuration)
    return engine::Format("Length: write the minutes as a number from 0 to {0}", kMaxDuration / 60);
  duration = static_cast<float>(std::round(*value * 60));
  return std::nullopt;
}

void SLNTimeDataViewer::LoadData() {
  sessions = AllSessions::Load();
  FillSessionData();
  referenceWeek = ReferenceWeek::Load();
}

void SLNTimeDataViewer::FillSessionData() {
  sessionData.clear();
  for (const Session& session : sessions.sessions) sessionData.emplace_back(session);
}

// Sorts the rows themselves, so an index held by a caller may point to another row afterwards.
// Rows with equal starts keep their order.
bool SLNTimeDataViewer::SaveData() {
  // The planner weighs a session by the ones after it, so rows edited out of order are stored in order.
  std::stable_sort(sessionData.begin(), sessionData.end(), [](const SessionData& a, const SessionData& b) {
    return a.ToSession().startTime < b.ToSession().startTime;
  });
  sessions.sessions.clear();
  for (const SessionData& row : sessionData) sessions.sessions.push_back(row.ToSession());
  engine::PrefsBatch batch;
  sessions.Save();
  return batch.Commit();
}

// Expects a valid index and the other rows already in order. With starts 13, 12, 15 and index 0,
// removal leaves 12 and 15, the first later start is 15, and the row returns as index 1. Among
// equal starts it goes last.
size_t SLNTimeDataViewer::PlaceRow(size_t index) {
  SessionData row = sessionData[index];
  sessionData.erase(sessionData.begin() + static_cast<long>(index));
  const double start = row.ToSession().startTime;
  auto at = std::find_if(sessionData.begin(), sessionData.end(),
                         [&](const SessionData& other) { return other.ToSession().startTime > start; });
  at = sessionData.insert(at, std::move(row));
  return static_cast<size_t>(at - sessionData.begin());
}

// Random hits, met while walking through the past 30 days second by second, alternately open and
// close a session, so the sessions come out in order and without overlap. One still open at the
// end is dropped. The result replaces the stored sessions at once, without SaveData.
void SLNTimeDataViewer::GenerateSessionData() {
  constexpr int kSeconds = kGeneratedDays * 86400;
  const double from = std::floor(LocalTimeService::Now()) - kSeconds;
  AllSessions generated;
  std::optional<Session> open;
  for (int second = 0; second < kSeconds; ++second) {
    // With values spread evenly from 0 to 1, about one second in 10000 is a hit: some 259 in
    // 2592000 seconds, or about 130 sessions.
    if (engine::Random::value() >= 0.0001f) continue;
    const double t = from + second;
    if (!open) {
      open = Session{t, t, 0};
    } else {
      open->endTime = t;
      generated.sessions.push_back(*open);
      open.reset();
    }
  }
  engine::Log::Info(
      engine::Format("Сгенерировано {0} сессий для {1} дней", generated.sessions.size(), kGeneratedDays));
  generated.Save();
  sessions = generated;
  FillSessionData();
}

void DrawDaySession::LoadData() {
  SetSessions(AllSessions::Load().sessions);
  dayShown = false;
  // With nothing stored there is no day to show; the chart then says so.
  if (dateTimes.empty()) return Draw();
  ShowDaysSessions(dateTimes.front());
}

// Dates are listed in order of first appearance, not sorted, and compared with the whole list
// because sessions of one date need not be adjacent. The picked day and its indices stay as they
// were until ShowDaysSessions runs, so call that before Draw.
void DrawDaySession::SetSessions(std::vector<Session> shown) {
  sessions = std::move(shown);
  dateTimes.clear();
  for (const Session& session : sessions) {
    const engine::CivilTime date =
        LocalTimeService::GetStartOfDate(LocalTimeService::ConvertFromUnixTimestamp(session.startTime));
    if (std::none_of(dateTimes.begin(), dateTimes.end(), [&](const auto& d) { return SameDate(d, date); })) {
      dateTimes.push_back(date);
    }
  }
}

void DrawDaySession::ShowDaysSessions(const engine::CivilTime& dateTime) {
  currentDate = LocalTimeService::GetStartOfDate(dateTime);
  const double dayStart = LocalTimeService::ConvertToUnixTimestamp(currentDate);
  daySessions_.clear();
  dayIndices_.clear();
  for (size_t i = 0; i < sessions.size(); ++i) {
    // A session belongs to the day it starts in: one from 23:50 to 0:20 counts for the first day
    // and not for the second.
    if (sessions[i].startTime < dayStart || sessions[i].startTime >= dayStart + kDay) continue;
    daySessions_.push_back(sessions[i]);
    dayIndices_.push_back(static_cast<int>(i));
  }
  dayShown = true;
  Draw();
}

void DrawDaySession::ShowOtherDay(int step) {
  if (dateTimes.empty()) return;
  auto it = std::find_if(dateTimes.begin(), dateTimes.end(),
                         [&](const auto& d) { return SameDate(d, currentDate); });
  const long index = it == dateTimes.end() ? 0 : it - dateTimes.begin();
  const long count = static_cast<long>(dateTimes.size());
  // A negative number's remainder is negative in C++, so count is added before the second %: from
  // index 0 of 3, step -1 gives 2, the last date.
  ShowDaysSessions(dateTimes[static_cast<size_t>(((index + step) % count + count) % count)]);
}

engine::Vector2 DrawDaySession::GetTimePos(float time) const {
  return {time * multX, 0};
}

engine::Vector2 DrawDaySession::GetLengthPos(float length) const {
  return {0, length * multY};
}

void DrawDaySession::Draw() {
  if (!chart) return;
  using namespace ui_build;
  namespace pal = engine::palette;
  const engine::Vector2 size = chart->transform().sizeDelta();
  // One unit is an hour on x and a weighted hour on y.
  const engine::Vector2 unit{size.x / 24, size.y / 24};
  if (engine::GameObject* old = chart->FindChild("Drawing")) engine::DestroyImmediate(old);
  engine::GameObject* drawing = Cover("Drawing", chart);
  // Draws a horizontal or vertical bar between two points in chart units. Across the bar the
  // extent is 0, so width replaces it and the corner moves back by half of that to centre it: a
  // vertical line at x = 100 with width 4 covers 98 to 102.
  auto line = [&](const char* name, engine::Vector2 from, engine::Vector2 to, float width,
                  engine::Color color) {
    const engine::Vector2 a{from.x * unit.x, from.y * unit.y}, b{to.x * unit.x, to.y * unit.y};
    const engine::Vector2 extent{std::max(std::abs(b.x - a.x), width), std::max(std::abs(b.y - a.y), width)};
    const engine::Vector2 corner{std::min(a.x, b.x) - (a.x == b.x ? width / 2 : 0),
                                 std::min(a.y, b.y) - (a.y == b.y ? width / 2 : 0)};
    Picture(Span(name, drawing, {0, 0}, {0, 0}, {0, 0}, corner, extent), "", color);
  };
  const engine::Color red = engine::Color::FromRgba8(0xE5, 0x39, 0x35);
  const engine::Color green = engine::Color::FromRgba8(0x43, 0xA0, 0x47);
  const engine::Color magenta = engine::Color::FromRgba8(0xD8, 0x1B, 0x60);
  std::optional<Session> optimal;
  if (dayShown) {
    const SLNDataService data(daySessions_, maxGap);
    for (size_t i = 0; i < data.sessionsNormalized().size(); ++i) {
      const Session& s = data.sessionsNormalized()[i];
      // Relies on the normalized sessions having the same order and count as daySessions_.
      const int index = dayIndices_[i];
      const float start = static_cast<float>(s.GetStartTimeNormalized());
      // A session past midnight is drawn to the end of its start day.
      const float end = std::clamp(static_cast<float>(s.GetEndTimeNormalized()), start + 0.05f, 24.f);
      // A weighty session would leave the chart: it is cut at its top.
      const float height = std::min(24.f, static_cast<float>(s.GetLengthNormalized()) * s.Weight());
      const engine::Vector2 a = GetTimePos(start), b = GetTimePos(end) + GetLengthPos(height);
      engine::GameObject* box =
          Span(engine::Format("Session{0}", index), drawing, {0, 0}, {0, 0}, {0, 0}, {a.x * unit.x, 0},
               {std::max(2.f, (b.x - a.x) * unit.x), std::max(2.f, b.y * unit.y)});
      const bool chosen = index == selected;
      Picture(box, "", chosen ? pal::coral : pal::Alpha(sessionColor, 0.8f), true);
      if (chosen) Picture(Span("Chosen", box, {0, 1}, {1, 1}, {0.5f, 0}, {0, 4}, {8, 8}), "", pal::pearl);
      // Boxes drawn without a handler take no taps, so one set later needs a redraw. The handler
      // looks up the component and the callback again because either may be gone when the tap
      // comes.
      if (onSessionTapped)
        Clickable(box, [index, ref = engine::Ref<DrawDaySession>(this)] {
          if (DrawDaySession* d = ref.get(); d && d->onSessionTapped) d->onSessionTapped(index);
        });
    }
    optimal = data.GetOptimalSession();
    if (optimal) {
      optimalTime = static_cast<float>(optimal->GetStartTimeNormalized());
      primeTime = LocalTimeService::ConvertFromUnixTimestamp(optimal->startTime);
      line("OptimalTime", GetTimePos(optimalTime), GetTimePos(optimalTime) + GetLengthPos(-5), 6, magenta);
    }
  }
  line("AxisX", {0, 0}, GetTimePos(24), 4, red);
  line("AxisY", {0, 0}, GetLengthPos(24), 4, green);
  for (int hour = 1; hour <= 24; ++hour) {
    const engine::Vector2 x = GetTimePos(static_cast<float>(hour)),
                          y = GetLengthPos(static_cast<float>(hour));
    line("TickX", x + GetLengthPos(-0.1f), x + GetLengthPos(0.1f), 3, red);
    line("TickY", y + GetTimePos(-0.1f), y + GetTimePos(0.1f), 3, green);
  }
  if (!dayText) return;
  if (!dayShown) return dayText->SetText("No stored sessions");
  std::string text =
      engine::Format("{0:D2}.{1:D2}.{2} {3}: {4} sessions", currentDate.day, currentDate.month,
                     currentDate.year, LocalTimeService::DayOfWeekName(currentDate), daySessions_.size());
  // Tests optimal, not optimalTime, which may still hold the time of an earlier drawing.
  if (optimal) text += ", push at " + Clock(optimalTime);
  dayText->SetText(text);
}

}  // namespace SmartLocalNotificationSystem

}  // namespace tg
