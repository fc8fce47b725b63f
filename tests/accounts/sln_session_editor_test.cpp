/*
 * Works the session editor window through its fields and row commands, from typed text down to
 * storage. A text that is taken changes the chosen row and redraws the day with the hour at which
 * the planner would send its push, while storage changes only at SaveData; a refused text leaves
 * both alone. The sessions are stored before the window is opened, because it shows what it finds
 * then.
 */
#include "accounts/sln_session_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "accounts/sln_controller.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

using namespace SmartLocalNotificationSystem;

double Local(int y, int mo, int d, int h = 0, int mi = 0) {
  return engine::SecondsFromCivil(engine::CivilTime{y, mo, d, h, mi, 0});
}

engine::testing::World::Options Saturday() {
  engine::testing::World::Options o;
  o.utc = Local(2026, 12, 26, 12);  // Saturday noon, local time at UTC
  return o;
}

// Monday 21.12.2026: a short morning session and an evening run of two.
void StoreMonday() {
  // The break from 20:00 to 20:30 is under an hour, so the 19:00 session gets weight 2 and easily
  // beats the ten minutes in the morning.
  AllSessions{{{Local(2026, 12, 21, 8), Local(2026, 12, 21, 8, 10), 0},
               {Local(2026, 12, 21, 19), Local(2026, 12, 21, 20), 0},
               {Local(2026, 12, 21, 20, 30), Local(2026, 12, 21, 21), 0}}}
      .Save();
}

// The window has to be registered before Instantiate looks it up by its path. The single step lets
// its components start, so that the fields are filled when a test reads them.
SLNSessionEditor* OpenViewer(engine::testing::World& world) {
  RegisterSLNViewerWindow();
  engine::GameObject* root =
      engine::Resources::Instantiate("Windows/Wins/slnViewerWindow", ui_build::Canvas("Canvas", 0));
  world.Step();
  return root->FindChild("Card")->GetComponent<SLNSessionEditor>();
}

TEST(SLNSessionEditorTest, SavedEditsAreTheSessionsThePlannerReadsAfterwards) {
  engine::testing::World world(Saturday());
  StoreMonday();
  SLNSessionEditor* editor = OpenViewer(world);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->selected, 0);
  EXPECT_EQ(editor->rowText->text(), "Session 1 of 3, Monday, weight 1");
  EXPECT_EQ(editor->startField->text(), "21.12.2026 8:00");
  EXPECT_EQ(editor->lengthField->text(), "10");
  EXPECT_FLOAT_EQ(editor->draw->optimalTime, 19) << "the evening run outweighs the morning";

  // 240 minutes at weight 1 outweigh the evening's 60 minutes at weight 2, so the push moves to
  // the start of the morning session.
  editor->lengthField->SetText("240");
  editor->startField->SetText("21.12.2026 7:30");
  EXPECT_FLOAT_EQ(editor->draw->optimalTime, 7.5f) << "each change redraws the day";
  EXPECT_EQ(editor->draw->dayText->text(), "21.12.2026 Monday: 3 sessions, push at 7:30");
  EXPECT_DOUBLE_EQ(AllSessions::Load().sessions[0].startTime, Local(2026, 12, 21, 8))
      << "stored at Save only";

  editor->SaveData();
  EXPECT_EQ(editor->messageText->text(), "Saved 3 sessions");
  // A second viewer reads storage afresh, so the check does not rest on the rows the editor holds.
  SLNTimeDataViewer reread;
  reread.LoadData();
  ASSERT_EQ(reread.sessionData.size(), 3u);
  EXPECT_EQ(reread.sessionData[0].StartText(), "21.12.2026 7:30");
  // The field takes minutes and the row keeps seconds: 240 becomes 14400.
  EXPECT_FLOAT_EQ(reread.sessionData[0].duration, 240 * 60);

  // An empty tournament source and an empty host are enough, as this test only asks for an hour
  // and schedules nothing.
  SLNController planner({}, LocalNotificationsSender::Host{});
  planner.Init();
  // On Saturday the edited Monday is already past, so Init makes it the reference for Mondays, and
  // 6:00 on 28 December becomes 7:30.
  EXPECT_EQ(planner.GetOptimalTimeForPush(engine::CivilFromSeconds(Local(2026, 12, 28, 6))),
            engine::CivilFromSeconds(Local(2026, 12, 28, 7, 30)))
      << "next Monday's reminder follows the edited session";
}

TEST(SLNSessionEditorTest, ARefusedTextSaysWhyChangesNothingAndHoldsTheSave) {
  engine::testing::World world(Saturday());
  StoreMonday();
  SLNSessionEditor* editor = OpenViewer(world);
  // The raw stored text, so that even a rewrite with equal sessions would be noticed.
  const std::string stored = engine::PlayerPrefs::GetString(AllSessions::kStorageKey);
  struct Case {
    // A pointer to member lets one loop type into either field.
    engine::InputField* SLNSessionEditor::*field;
    const char* text;
    const char* said;
  } cases[] = {
      {&SLNSessionEditor::startField, "31.02.2026 9:00",
       "Start: 31.02.2026 9:00 is not a date and time on the calendar"},
      {&SLNSessionEditor::startField, "21.12", "Start: write it as dd.MM.yyyy H:mm, e.g. 02.03.2026 9:05"},
      {&SLNSessionEditor::lengthField, "-10", "Length: write the minutes as a number from 0 to 1440"},
  };
  for (const Case& c : cases) {
    (editor->*c.field)->SetText(c.text);
    EXPECT_EQ(editor->messageText->text(), c.said);
    EXPECT_EQ(editor->draw->dayText->text(), "21.12.2026 Monday: 3 sessions, push at 19:00") << c.text;
    // The row still holds its last good values, yet the save is refused while a bad text stands in
    // a field; otherwise the player would believe that text had been stored.
    editor->SaveData();
    EXPECT_EQ(editor->messageText->text(), std::string("Not saved: ") + c.said);
    EXPECT_EQ(engine::PlayerPrefs::GetString(AllSessions::kStorageKey), stored) << c.text;
    editor->Select(0);  // the row's own values again
  }
  editor->lengthField->SetText("15");
  editor->SaveData();
  EXPECT_EQ(editor->messageText->text(), "Saved 3 sessions") << "a taken text releases the save";
}

TEST(SLNSessionEditorTest, RowsAreAddedSteppedAndDeletedOnTheShownDay) {
  engine::testing::World world(Saturday());
  StoreMonday();
  SLNSessionEditor* editor = OpenViewer(world);
  // The new row starts at 12:00 and so lands between the 8:00 and the 19:00 session, at index 1.
  editor->AddRow();
  EXPECT_EQ(editor->selected, 1) << "rows stay in order of start";
  EXPECT_EQ(editor->startField->text(), "21.12.2026 12:00");
  EXPECT_EQ(editor->rowText->text(), "Session 2 of 4, Monday, weight 1");
  // One step moves the start by a quarter of an hour.
  editor->StepStart(1);
  editor->StepLength(-1);
  EXPECT_EQ(editor->startField->text(), "21.12.2026 12:15");
  EXPECT_EQ(editor->lengthField->text(), "25");
  EXPECT_EQ(editor->draw->dayText->text(), "21.12.2026 Monday: 4 sessions, push at 19:00");
  // Stepped past the evening run, the row takes its place after it.
  for (int i = 0; i < 36; ++i) editor->StepStart(1);
  // 36 steps of 15 minutes are 9 hours, from 12:15 to 21:15. That passes the row at 20:30, and the
  // selection moves with the row from index 1 to 3.
  EXPECT_EQ(editor->startField->text(), "21.12.2026 21:15");
  EXPECT_EQ(editor->selected, 3);

  editor->DeleteRow();
  EXPECT_EQ(editor->selected, 2) << "the day's last row is chosen next";
  EXPECT_EQ(editor->startField->text(), "21.12.2026 20:30");
  // Three more deletions empty the day, and -1 then stands for no chosen row.
  for (int i = 0; i < 3; ++i) editor->DeleteRow();
  EXPECT_EQ(editor->selected, -1);
  EXPECT_EQ(editor->rowText->text(), "No session on this day: add one");
  // With no row chosen, the controls that act on one are hidden.
  for (engine::GameObject* control : editor->rowControls) EXPECT_FALSE(control->activeSelf());
  // An empty list may be saved too and replaces what was stored.
  editor->SaveData();
  EXPECT_TRUE(AllSessions::Load().sessions.empty());
}

}  // namespace
}  // namespace tg
