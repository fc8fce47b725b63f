#include "accounts/sln_time_data_viewer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/win_basic.h"
#include "ui/window_card.h"

namespace tg {

namespace SmartLocalNotificationSystem {

namespace {

constexpr double kDay = 86400;

bool SameDate(const engine::CivilTime& a, const engine::CivilTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::string Clock(double hours) {
  const int minutes = static_cast<int>(std::lround(hours * 60));
  return engine::Format("{0}:{1:D2}", minutes / 60, minutes % 60);
}

}  // namespace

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

void SLNTimeDataViewer::LoadData() {
  sessions = AllSessions::Load();
  FillSessionData();
  referenceWeek = ReferenceWeek::Load();
}

void SLNTimeDataViewer::FillSessionData() {
  sessionData.clear();
  for (const Session& session : sessions.sessions) sessionData.emplace_back(session);
}

void SLNTimeDataViewer::SaveData() {
  sessions.sessions.clear();
  for (const SessionData& row : sessionData) sessions.sessions.push_back(row.ToSession());
  sessions.Save();
}

void SLNTimeDataViewer::GenerateSessionData() {
  constexpr int kSeconds = kGeneratedDays * 86400;
  const double from = std::floor(LocalTimeService::Now()) - kSeconds;
  AllSessions generated;
  std::optional<Session> open;
  for (int second = 0; second < kSeconds; ++second) {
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
  sessions = AllSessions::Load().sessions;
  dateTimes.clear();
  for (const Session& session : sessions) {
    const engine::CivilTime date =
        LocalTimeService::GetStartOfDate(LocalTimeService::ConvertFromUnixTimestamp(session.startTime));
    if (std::none_of(dateTimes.begin(), dateTimes.end(), [&](const auto& d) { return SameDate(d, date); })) {
      dateTimes.push_back(date);
    }
  }
  dayShown = false;
  // With nothing stored there is no day to show; the chart then says so.
  if (dateTimes.empty()) return Draw();
  ShowDaysSessions(dateTimes.front());
}

void DrawDaySession::ShowDaysSessions(const engine::CivilTime& dateTime) {
  currentDate = LocalTimeService::GetStartOfDate(dateTime);
  const double dayStart = LocalTimeService::ConvertToUnixTimestamp(currentDate);
  daySessions_.clear();
  for (const Session& session : sessions) {
    if (session.startTime >= dayStart && session.startTime < dayStart + kDay) daySessions_.push_back(session);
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
  const engine::Vector2 size = chart->transform().sizeDelta();
  // One unit is an hour on x and a weighted hour on y.
  const engine::Vector2 unit{size.x / 24, size.y / 24};
  if (engine::GameObject* old = chart->FindChild("Drawing")) engine::DestroyImmediate(old);
  engine::GameObject* drawing = Cover("Drawing", chart);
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
    for (const Session& s : data.sessionsNormalized()) {
      const float start = static_cast<float>(s.GetStartTimeNormalized());
      // A session past midnight is drawn to the end of its start day.
      const float end = std::clamp(static_cast<float>(s.GetEndTimeNormalized()), start + 0.05f, 24.f);
      // A weighty session would leave the chart: it is cut at its top.
      const float height = std::min(24.f, static_cast<float>(s.GetLengthNormalized()) * s.Weight());
      const engine::Vector2 a = GetTimePos(start), b = GetTimePos(end) + GetLengthPos(height);
      Picture(Span("Session", drawing, {0, 0}, {0, 0}, {0, 0}, {a.x * unit.x, 0},
                   {std::max(2.f, (b.x - a.x) * unit.x), std::max(2.f, b.y * unit.y)}),
              "", engine::palette::Alpha(sessionColor, 0.8f));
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
  if (optimal) text += ", push at " + Clock(optimalTime);
  dayText->SetText(text);
}

}  // namespace SmartLocalNotificationSystem

void RegisterSLNViewerWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/slnViewerWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    using namespace SmartLocalNotificationSystem;
    namespace pal = engine::palette;
    Win_Basic* window = nullptr;
    engine::GameObject* card = BuildDeveloperWindow(root, "Notification sessions", &window);
    auto* draw = card->AddComponent<DrawDaySession>();
    draw->dayText = WrappedText(card, "DayText", 520, 38, {860, 110});
    engine::GameObject* frame = Place("Chart", card, {0.5f, 0.5f}, {0, 170}, {880, 520});
    Picture(frame, "rounded:0.05", pal::deepNavy);
    draw->chart = Place("Plot", frame, {0.5f, 0.5f}, {0, 30}, {816, 408});
    auto button = [&](const char* name, const char* caption, engine::Vector2 at, float width,
                      std::function<void()> onClick) {
      engine::GameObject* go = Button(name, card, "", at.y, std::move(onClick));
      go->transform().SetSizeDelta({width, 130});
      go->transform().SetAnchoredPosition(at);
      go->GetComponentInChildren<engine::Text>(true)->SetText(caption);
    };
    button("ShowPreviousDay", "Previous day", {-200, -200}, 360,
           Call(draw, &DrawDaySession::ShowPreviousDay));
    button("ShowNextDay", "Next day", {200, -200}, 360, Call(draw, &DrawDaySession::ShowNextDay));
    auto viewer = std::make_shared<SLNTimeDataViewer>();
    engine::Text* summary = WrappedText(card, "Summary", -340, 34, {860, 100});
    auto reload = [viewer, summary, ref = engine::Ref<DrawDaySession>(draw)] {
      viewer->LoadData();
      size_t reference = 0;
      for (const ReferenceDay& day : viewer->referenceWeek.days) reference += day.sessions.size();
      summary->SetText(engine::Format("{0} stored sessions; reference week: {1} days, {2} sessions",
                                      viewer->sessionData.size(), viewer->referenceWeek.days.size(),
                                      reference));
      if (DrawDaySession* d = ref.get()) d->LoadData();
    };
    button("GenerateSessionData", "Generate 30 days", {0, -480}, 760, [viewer, reload] {
      viewer->GenerateSessionData();
      reload();
    });
    button("LoadData", "Reload", {0, -630}, 760, reload);
    reload();
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
