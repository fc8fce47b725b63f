/*
 * Drives the developer window for viewing and changing the stored notification sessions, and
 * builds that window. The rows live in viewer->sessionData, and selected is an index into them or
 * -1; draw holds the day on show, from which DayRows finds the rows to step through. Handlers
 * change a row or the choice and then call Show, which redraws the chart, texts and controls. Row
 * edits stay in memory until SaveData. After rows are moved or erased, selected must be set again
 * before Show, which indexes the rows with it.
 */
#include "accounts/sln_session_editor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "engine/art/palette.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/win_basic.h"
#include "ui/window_card.h"

namespace tg {

namespace SmartLocalNotificationSystem {

namespace {

constexpr double kDay = 86400;

double StartOf(const SessionData& row) {
  return row.ToSession().startTime;
}

}  // namespace

void SLNSessionEditor::Bind() {
  if (draw) {
    // The tapped box is redrawn by the choice: it is made at the next frame, not inside the box's tap.
    draw->onSessionTapped = [ref = engine::Ref<SLNSessionEditor>(this)](int row) {
      if (SLNSessionEditor* editor = ref.get()) editor->tapped_ = row;
    };
  }
  if (startField)
    startField->onValueChanged.Add(this, [this](const std::string& text) { OnEdited(text, true); });
  if (lengthField)
    lengthField->onValueChanged.Add(this, [this](const std::string& text) { OnEdited(text, false); });
}

void SLNSessionEditor::Update() {
  if (tapped_ < 0) return;
  const int row = tapped_;
  // Reset before Select, so one tap is handled once.
  tapped_ = -1;
  Select(row);
}

void SLNSessionEditor::LoadData() {
  viewer->LoadData();
  // The old index and day may not fit the reloaded rows, so both are dropped. Show then opens the
  // first of draw->dateTimes, which lets DayRows find that day's rows.
  selected = -1;
  if (draw) draw->dayShown = false;
  Show();
  const std::vector<int> rows = DayRows();
  if (!rows.empty()) Select(rows.front());
  // Needed when the day has no rows: Select did not run, and the fields would keep the old row's
  // text.
  FillFields();
  Say(engine::Format("Loaded {0} stored sessions", viewer->sessionData.size()));
}

void SLNSessionEditor::GenerateSessionData() {
  viewer->GenerateSessionData();
  // Counted before LoadData loads the rows again and writes its own message.
  const size_t made = viewer->sessionData.size();
  LoadData();
  Say(engine::Format("Generated and stored {0} sessions", made));
}

void SLNSessionEditor::SaveData() {
  for (const std::string* error : {&startError_, &lengthError_}) {
    // A refused text may still stand in its field, so nothing is stored until it is corrected or
    // the fields are refilled.
    if (!error->empty()) return Say("Not saved: " + *error);
  }
  // Saving puts the rows in order of start: the chosen one is found again by its values.
  std::optional<Session> chosen;
  if (selected >= 0) chosen = viewer->sessionData[static_cast<size_t>(selected)].ToSession();
  const bool stored = viewer->SaveData();
  if (chosen) {
    auto it = std::find_if(viewer->sessionData.begin(), viewer->sessionData.end(), [&](const SessionData& r) {
      const Session s = r.ToSession();
      // Exact comparison works because both sides come from ToSession; of two equal rows the first
      // is taken.
      return s.startTime == chosen->startTime && s.endTime == chosen->endTime;
    });
    selected = static_cast<int>(it - viewer->sessionData.begin());
  }
  Show();
  Say(stored ? engine::Format("Saved {0} sessions", viewer->sessionData.size())
             : std::string("Not saved: the store did not take the rows; try again"));
}

void SLNSessionEditor::Select(int row) {
  if (row < 0 || row >= static_cast<int>(viewer->sessionData.size())) return;
  selected = row;
  FillFields();
  Show();
}

void SLNSessionEditor::SelectOther(int step) {
  const std::vector<int> rows = DayRows();
  if (rows.empty()) return;
  auto it = std::find(rows.begin(), rows.end(), selected);
  const long at = it == rows.end() ? 0 : it - rows.begin();
  const long count = static_cast<long>(rows.size());
  // Wraps at both ends: with rows 4, 5, 6 and 4 chosen, step -1 gives ((0 - 1) % 3 + 3) % 3 = 2,
  // which is row 6.
  Select(rows[static_cast<size_t>(((at + step) % count + count) % count)]);
}

void SLNSessionEditor::ShowOtherDay(int step) {
  if (!draw) return;
  draw->ShowOtherDay(step);
  const std::vector<int> rows = DayRows();
  // Set directly and not through Select, since a day without rows needs -1; with the old index
  // Show would go back to the old row's day.
  selected = rows.empty() ? -1 : rows.front();
  FillFields();
  Show();
}

void SLNSessionEditor::StepStart(int steps) {
  if (selected < 0) return;
  SessionData& row = viewer->sessionData[static_cast<size_t>(selected)];
  row.SetStart(StartOf(row) + steps * kStartStep);
  // PlaceRow returns the row's index after placing it, which replaces the old one; the reference
  // row must not be used past this point. A start moved over midnight makes Show turn to the new
  // day.
  selected = static_cast<int>(viewer->PlaceRow(static_cast<size_t>(selected)));
  FillFields();
  Show();
  Say("Start moved; Save stores it");
}

void SLNSessionEditor::StepLength(int steps) {
  if (selected < 0) return;
  SessionData& row = viewer->sessionData[static_cast<size_t>(selected)];
  // The start is unchanged, so the row needs no new place; the length stops at 0 and at
  // kMaxDuration.
  row.duration =
      std::clamp(row.duration + static_cast<float>(steps) * kLengthStep, 0.f, SessionData::kMaxDuration);
  FillFields();
  Show();
  Say("Length changed; Save stores it");
}

void SLNSessionEditor::AddRow() {
  // The new row goes on the chosen row's day, else on the day shown, else on today. With a row at
  // Tuesday 21:40 chosen, dayStart is Tuesday 00:00.
  double dayStart = LocalTimeService::GetStartOfDay(LocalTimeService::Now());
  if (selected >= 0)
    dayStart = LocalTimeService::GetStartOfDay(StartOf(viewer->sessionData[static_cast<size_t>(selected)]));
  else if (draw && draw->dayShown)
    dayStart = LocalTimeService::ConvertToUnixTimestamp(draw->currentDate);
  const double start = dayStart + kNewRowStart;
  viewer->sessionData.emplace_back(Session{start, start + kNewRowLength, 0});
  selected = static_cast<int>(viewer->PlaceRow(viewer->sessionData.size() - 1));
  FillFields();
  Show();
  Say("Added a session at 12:00; Save stores it");
}

void SLNSessionEditor::DeleteRow() {
  if (selected < 0) return;
  std::vector<int> rows = DayRows();
  // The position within the day is taken before the erase, which shifts later indices down. With
  // day rows 4, 5, 6 and 5 deleted, at is 1 and the new rows 4, 5 give 5, the former 6.
  const long at = std::find(rows.begin(), rows.end(), selected) - rows.begin();
  viewer->sessionData.erase(viewer->sessionData.begin() + selected);
  rows = DayRows();
  // The day's next row is chosen, else its last one.
  selected =
      rows.empty() ? -1 : rows[static_cast<size_t>(std::min<long>(at, static_cast<long>(rows.size()) - 1))];
  FillFields();
  Show();
  Say("Deleted the session; Save stores it");
}

void SLNSessionEditor::OnEdited(const std::string& text, bool start) {
  if (filling_ || selected < 0) return;
  SessionData& row = viewer->sessionData[static_cast<size_t>(selected)];
  std::string& error = start ? startError_ : lengthError_;
  if (std::optional<std::string> refused = start ? row.SetStartText(text) : row.SetLengthText(text)) {
    // Refusals are kept per field, so correcting the start does not hide a bad length from
    // SaveData.
    error = *refused;
    return Say(*refused);
  }
  error.clear();
  if (start) selected = static_cast<int>(viewer->PlaceRow(static_cast<size_t>(selected)));
  // The fields are not refilled here: that would rewrite the text being typed and clear the other
  // field's refusal.
  Show();
  Say(start ? "Start changed; Save stores it" : "Length changed; Save stores it");
}

// The rows drawn, the chosen row's day shown, and the texts and controls that follow them.
void SLNSessionEditor::Show() {
  if (!draw) return;
  std::vector<Session> shown;
  for (const SessionData& row : viewer->sessionData) shown.push_back(row.ToSession());
  draw->SetSessions(std::move(shown));
  draw->selected = selected;
  // The chosen row decides the day, then the day already shown, then the first of dateTimes. This
  // has to come before DayRows, which reads the day from draw.
  if (selected >= 0)
    draw->ShowDaysSessions(viewer->sessionData[static_cast<size_t>(selected)].startTime);
  else if (draw->dayShown)
    draw->ShowDaysSessions(draw->currentDate);
  else if (!draw->dateTimes.empty())
    draw->ShowDaysSessions(draw->dateTimes.front());
  else
    draw->Draw();
  const std::vector<int> rows = DayRows();
  if (rowText) {
    auto it = std::find(rows.begin(), rows.end(), selected);
    if (it == rows.end()) {
      rowText->SetText(draw->dayShown ? "No session on this day: add one" : "No sessions: add one");
    } else {
      std::vector<Session> day;
      for (int row : rows) day.push_back(viewer->sessionData[static_cast<size_t>(row)].ToSession());
      // Weights are worked out from this day's rows alone and in the same order, so at fits both
      // lists. With day rows 4, 5, 6 and 5 chosen, at is 1 and the text says session 2 of 3.
      const SLNDataService weights(day, draw->maxGap);
      const size_t at = static_cast<size_t>(it - rows.begin());
      rowText->SetText(engine::Format("Session {0} of {1}, {2}, weight {3}", at + 1, rows.size(),
                                      viewer->sessionData[static_cast<size_t>(selected)].dayOfWeek,
                                      weights.sessionsNormalized()[at].Weight()));
    }
  }
  for (engine::GameObject* go : rowControls) go->SetActive(selected >= 0);
  for (engine::GameObject* go : rowChoosers) go->SetActive(rows.size() > 1);
  if (summaryText) {
    size_t reference = 0;
    for (const ReferenceDay& day : viewer->referenceWeek.days) reference += day.sessions.size();
    summaryText->SetText(engine::Format("{0} sessions; reference week: {1} days, {2} sessions",
                                        viewer->sessionData.size(), viewer->referenceWeek.days.size(),
                                        reference));
  }
}

// A field set from its row is no edit: nothing is applied and no refusal stays behind.
void SLNSessionEditor::FillFields() {
  // SetText can raise onValueChanged, which leads to OnEdited; filling_ makes that return at once.
  filling_ = true;
  const bool chosen = selected >= 0;
  const SessionData* row = chosen ? &viewer->sessionData[static_cast<size_t>(selected)] : nullptr;
  if (startField) startField->SetText(row ? row->StartText() : "");
  if (lengthField) lengthField->SetText(row ? row->LengthText() : "");
  filling_ = false;
  startError_.clear();
  lengthError_.clear();
}

void SLNSessionEditor::Say(const std::string& message) {
  if (messageText) messageText->SetText(message);
}

// The indices point into sessionData and go stale once rows are moved or erased. With no day shown
// the list is empty.
std::vector<int> SLNSessionEditor::DayRows() const {
  std::vector<int> rows;
  if (!draw || !draw->dayShown) return rows;
  // currentDate is taken as the day's 00:00, and the range is half-open: 23:59 belongs to this
  // day, the next 00:00 to the following one.
  const double dayStart = LocalTimeService::ConvertToUnixTimestamp(draw->currentDate);
  for (size_t i = 0; i < viewer->sessionData.size(); ++i) {
    const double start = StartOf(viewer->sessionData[i]);
    if (start >= dayStart && start < dayStart + kDay) rows.push_back(static_cast<int>(i));
  }
  return rows;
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
    auto* editor = card->AddComponent<SLNSessionEditor>();
    editor->draw = draw;
    draw->dayText = WrappedText(card, "DayText", 555, 34, {860, 70});
    engine::GameObject* frame = Place("Chart", card, {0.5f, 0.5f}, {0, 330}, {880, 400});
    Picture(frame, "rounded:0.05", pal::deepNavy);
    // The plot is 816 by 300 in a frame of 880 by 400 and sits 35 up, which leaves 32 at each
    // side, 15 above and 85 below.
    draw->chart = Place("Plot", frame, {0.5f, 0.5f}, {0, 35}, {816, 300});
    auto button = [&](const char* name, const char* caption, engine::Vector2 at, engine::Vector2 size,
                      std::function<void()> onClick) {
      engine::GameObject* go = Button(name, card, "", at.y, std::move(onClick));
      go->transform().SetSizeDelta(size);
      go->transform().SetAnchoredPosition(at);
      go->GetComponentInChildren<engine::Text>(true)->SetText(caption);
      return go;
    };
    auto caption = [&](const char* name, const char* text, float y) {
      engine::GameObject* go = Place(name, card, {0.5f, 0.5f}, {-345, y}, {190, 100});
      Fit(Write(go, text, 36, pal::pearl, true, engine::TextAnchor::MiddleLeft), 24);
      return go;
    };
    auto field = [&](const char* name, const char* placeholder, float y) {
      engine::InputField* input = BuildCardField(card, name, y, {430, 100}, placeholder);
      input->characterLimit = 20;
      input->textComponent->SetSupportRichText(false);
      // Stands between the step buttons: 430 wide around 95 spans -120 to 310, while the buttons
      // around -185 and 375 end at -140 and begin at 330.
      input->gameObject()->transform().SetAnchoredPosition({95, y});
      return input;
    };
    constexpr engine::Vector2 kDayButton{400, 100}, kStep{90, 90}, kRowButton{270, 110};
    button("ShowPreviousDay", "Previous day", {-220, 60}, kDayButton,
           Call(editor, &SLNSessionEditor::ShowOtherDay, -1));
    button("ShowNextDay", "Next day", {220, 60}, kDayButton,
           Call(editor, &SLNSessionEditor::ShowOtherDay, 1));
    editor->rowChoosers = {
        button("PreviousSession", "<", {-410, -50}, kStep, Call(editor, &SLNSessionEditor::SelectOther, -1)),
        button("NextSession", ">", {410, -50}, kStep, Call(editor, &SLNSessionEditor::SelectOther, 1))};
    editor->rowText = WrappedText(card, "RowText", -50, 34, {680, 90});
    editor->startField = field("StartField", "dd.MM.yyyy H:mm", -160);
    editor->lengthField = field("LengthField", "minutes", -280);
    // Show hides this whole list when no row is chosen. Add and Save stay outside it, so an empty
    // day can still get a row.
    editor->rowControls = {
        caption("StartCaption", "Start", -160),
        button("EarlierStart", "-", {-185, -160}, kStep, Call(editor, &SLNSessionEditor::StepStart, -1)),
        editor->startField->gameObject(),
        button("LaterStart", "+", {375, -160}, kStep, Call(editor, &SLNSessionEditor::StepStart, 1)),
        caption("LengthCaption", "Length, min", -280),
        button("ShorterLength", "-", {-185, -280}, kStep, Call(editor, &SLNSessionEditor::StepLength, -1)),
        editor->lengthField->gameObject(),
        button("LongerLength", "+", {375, -280}, kStep, Call(editor, &SLNSessionEditor::StepLength, 1)),
        button("DeleteRow", "Delete", {0, -410}, kRowButton, Call(editor, &SLNSessionEditor::DeleteRow))};
    button("AddRow", "Add", {-300, -410}, kRowButton, Call(editor, &SLNSessionEditor::AddRow));
    button("SaveData", "Save", {300, -410}, kRowButton, Call(editor, &SLNSessionEditor::SaveData));
    editor->messageText = WrappedText(card, "Message", -520, 32, {860, 90});
    // It quotes what was typed: shown as typed, never as markup.
    editor->messageText->SetSupportRichText(false);
    editor->summaryText = WrappedText(card, "Summary", -600, 30, {860, 60});
    button("GenerateSessionData", "Generate 30 days", {-215, -685}, {400, 90},
           Call(editor, &SLNSessionEditor::GenerateSessionData));
    button("LoadData", "Reload", {215, -685}, {400, 90}, Call(editor, &SLNSessionEditor::LoadData));
    // Bind skips null members, so it comes after draw and the fields are assigned; LoadData
    // follows once the texts and controls that Show fills are in place.
    editor->Bind();
    editor->LoadData();
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
