// The notification session viewer's window (slnViewerWindow, developer mode): one day's sessions drawn as
// the planner weighs them, the chosen row's start and length edited in place, rows added and deleted, and
// the rows saved as the stored sessions. Every change redraws the day; nothing is stored before Save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounts/sln_time_data_viewer.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace tg {

namespace SmartLocalNotificationSystem {

class SLNSessionEditor final : public engine::Component {
 public:
  static constexpr double kStartStep = 15 * 60;  // seconds
  static constexpr float kLengthStep = 5 * 60;
  // A new row: noon of the shown day, half an hour long.
  static constexpr double kNewRowStart = 12 * 3600;
  static constexpr float kNewRowLength = 30 * 60;

  std::shared_ptr<SLNTimeDataViewer> viewer = std::make_shared<SLNTimeDataViewer>();
  DrawDaySession* draw = nullptr;
  engine::InputField* startField = nullptr;
  engine::InputField* lengthField = nullptr;
  engine::Text* rowText = nullptr;
  engine::Text* messageText = nullptr;
  engine::Text* summaryText = nullptr;
  // Shown only while a row is chosen, and while the shown day has more than one row.
  std::vector<engine::GameObject*> rowControls;
  std::vector<engine::GameObject*> rowChoosers;
  int selected = -1;  // index in viewer->sessionData

  // Hands the chart's taps and the fields' edits to this editor.
  void Bind();
  // The stored rows; unsaved edits are dropped.
  void LoadData();
  void GenerateSessionData();
  // Refused, with the reason shown, while a field holds a text it did not take.
  void SaveData();
  void Select(int row);
  // The previous (-1) or next (+1) row of the shown day.
  void SelectOther(int step);
  void ShowOtherDay(int step);
  void StepStart(int steps);
  void StepLength(int steps);
  void AddRow();
  void DeleteRow();

  void Update() override;

 private:
  // A typed start (`start`) or length: taken and drawn, or refused with the reason shown.
  void OnEdited(const std::string& text, bool start);
  void Show();
  void FillFields();
  void Say(const std::string& message);
  std::vector<int> DayRows() const;

  bool filling_ = false;
  int tapped_ = -1;
  std::string startError_, lengthError_;
};

}  // namespace SmartLocalNotificationSystem

void RegisterSLNViewerWindow();

}  // namespace tg
