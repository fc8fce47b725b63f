// Developer aids of the notification planner (developer mode only, window slnViewerWindow): the stored
// sessions as editable rows, sample sessions for the last 30 days, and one day's sessions drawn with
// their weights and the push time the planner would choose.
#pragma once

#include <string>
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

  explicit SessionData(const Session& from);
  Session ToSession() const;
  // "dd.MM.yyyy H:mm".
  std::string StartText() const;
};

class SLNTimeDataViewer {
 public:
  static constexpr int kGeneratedDays = 30;

  ReferenceWeek referenceWeek;
  AllSessions sessions;
  std::vector<SessionData> sessionData;

  void LoadData();
  void FillSessionData();
  void SaveData();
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

  // Where the drawing goes (its rect holds 24 hours by 24 weighted hours at mult 1) and what it says.
  engine::GameObject* chart = nullptr;
  engine::Text* dayText = nullptr;

  void LoadData();
  void ShowDaysSessions(const engine::CivilTime& dateTime);
  // The shown date's neighbour among the stored dates (step -1 or +1).
  void ShowOtherDay(int step);
  void ShowPreviousDay() { ShowOtherDay(-1); }
  void ShowNextDay() { ShowOtherDay(1); }
  engine::Vector2 GetTimePos(float time) const;
  engine::Vector2 GetLengthPos(float length) const;

 private:
  void Draw();
  std::vector<Session> daySessions_;
};

}  // namespace SmartLocalNotificationSystem

void RegisterSLNViewerWindow();

}  // namespace tg
