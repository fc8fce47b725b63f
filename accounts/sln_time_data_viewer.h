// Developer aids of the notification planner (developer mode only, window slnViewerWindow, see
// accounts/sln_session_editor.h): the stored sessions as editable rows, sample sessions for the last 30
// days, and one day's sessions drawn with their weights and the push time the planner would choose.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/sln_reference_days.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

namespace SmartLocalNotificationSystem {

// One session as an editable row.
struct SessionData {
  std::string dayOfWeek;
  engine::CivilTime startTime;
  float duration = 0;  // seconds
  Session session;

  // The longest row the editor takes; a longer one would outweigh every other session of its day.
  static constexpr float kMaxDuration = 86400;

  explicit SessionData(const Session& from);
  Session ToSession() const;
  // "dd.MM.yyyy H:mm".
  std::string StartText() const;
  // The length in minutes, to two decimals.
  std::string LengthText() const;
  // A start of local seconds, in whole seconds; the weekday follows it.
  void SetStart(double t);
  // The editor's texts: the start as StartText writes it, the length in minutes. Each gives the reason
  // when it refuses the text, and the row then stays as it was.
  std::optional<std::string> SetStartText(std::string_view text);
  std::optional<std::string> SetLengthText(std::string_view minutes);
};

class SLNTimeDataViewer {
 public:
  static constexpr int kGeneratedDays = 30;

  ReferenceWeek referenceWeek;
  AllSessions sessions;
  std::vector<SessionData> sessionData;

  void LoadData();
  void FillSessionData();
  // Rows in order of their start, as the planner weighs them; false when the store did not take them.
  bool SaveData();
  // Moves the row to its place in order of start and returns its new index.
  size_t PlaceRow(size_t index);
  void GenerateSessionData();
};

class DrawDaySession final : public engine::Component {
 public:
  engine::Color sessionColor = engine::Color::FromRgba8(0xFF, 0xEB, 0x04);
  float multX = 1, multY = 1;
  float maxGap = 1;
  std::vector<Session> sessions;
  float optimalTime = 0;  // hours
  engine::CivilTime primeTime;
  std::vector<engine::CivilTime> dateTimes;
  engine::CivilTime currentDate;
  bool dayShown = false;
  // The index in `sessions` drawn as chosen (-1: none), and what a tap on a session's box does with it.
  int selected = -1;
  std::function<void(int)> onSessionTapped;

  // Where the drawing goes (its rect holds 24 hours by 24 weighted hours at mult 1) and what it says.
  engine::GameObject* chart = nullptr;
  engine::Text* dayText = nullptr;

  void LoadData();
  // Sessions to draw in place of the stored ones, and their distinct dates; draws nothing yet.
  void SetSessions(std::vector<Session> shown);
  void ShowDaysSessions(const engine::CivilTime& dateTime);
  // The shown date's neighbour among the stored dates (step -1 or +1).
  void ShowOtherDay(int step);
  void ShowPreviousDay() { ShowOtherDay(-1); }
  void ShowNextDay() { ShowOtherDay(1); }
  engine::Vector2 GetTimePos(float time) const;
  engine::Vector2 GetLengthPos(float length) const;
  // Draws the axes and, when a day is shown, its sessions again.
  void Draw();

 private:
  std::vector<Session> daySessions_;
  std::vector<int> dayIndices_;  // of daySessions_ in `sessions`
};

}  // namespace SmartLocalNotificationSystem

}  // namespace tg
