/*
 * Shows an unbounded column of levels with a fixed set of sheets. Child order is the layout: child
 * 0 is the top sheet, and sheet numbers grow upwards from the last child. Start fits the
 * thresholds, numbers the sheets and, beyond the first sheet's levels, begins the glide. Update
 * then watches the scroll's direction and position and calls Recycle, which moves two sheets to
 * the other end, shifts the content and renumbers them. Normalized position 0 is the bottom and 1
 * the top.
 */
#include "meta/map_scene_controller.h"

#include <algorithm>
#include <cmath>

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"
#include "engine/ui/scroll_rect.h"
#include "meta/map_sheet.h"

namespace tg {

namespace {

engine::GameObject* Content(engine::ScrollRect* scroll) {
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  return content ? &content->gameObject() : nullptr;
}

MapSheet* SheetAt(engine::GameObject* content, size_t index) {
  engine::GameObject* child = content ? content->GetChild(index) : nullptr;
  return child ? child->GetComponent<MapSheet>() : nullptr;
}

int CurrentLevel() {
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  return tools ? tools->GetCurrentLevelId() : 0;
}

}  // namespace

float MapSceneController::SheetHeight() const {
  MapSheet* sheet = SheetAt(Content(mapScroll.get()), 0);
  return sheet ? sheet->transform().rect().height : 0;
}

// The scroll range in pixels, which turns a normalized position into a distance. It is 0 without
// content or viewport and negative when the view is taller than the content, so callers that
// divide by it check first.
float MapSceneController::Hidden() const {
  engine::ScrollRect* scroll = mapScroll.get();
  engine::GameObject* content = Content(scroll);
  if (!content || !scroll->viewport()) return 0;
  return content->transform().rect().height - scroll->viewport()->rect().height;
}

void MapSceneController::FitThresholds() {
  const float hidden = Hidden();
  if (hidden <= 0) return;
  // With sheets of 1500 and a view of 2000, the hidden part is 6000 - 2000 = 4000, so the
  // thresholds are 0.75 and 0.25.
  vPosDown = 2 * SheetHeight() / hidden;
  vPosUp = 1 - vPosDown;
}

// Yields a sheet number. Level 20 gives 20 / 6 - 1 + 1 = 3, so the sheet below the one holding
// level 20 is at the bottom; levels under 12 give 1.
int MapSceneController::BottomSheetNum() const {
  return std::max(CurrentLevel() / kLevelsPerSheet - 1, 0) + 1;
}

void MapSceneController::Start() {
  FitThresholds();
  PlaceSheets();
  engine::GameObject* content = Content(mapScroll.get());
  if (!content) return;
  const int bottom = BottomSheetNum();
  for (size_t i = content->childCount(); i-- > 0;)
    if (MapSheet* sheet = SheetAt(content, i))
      sheet->Setup(bottom + static_cast<int>(content->childCount() - 1 - i));
  if (CurrentLevel() > kLevelsPerSheet) {
    // The glide looks for the current level's button, so the sheets must be numbered before it
    // starts.
    StartRoutine(ScrollToCurrentLevel());
  } else if (engine::ScrollRect* scroll = mapScroll.get()) {
    scroll->SetVerticalNormalizedPosition(0);
  }
}

void MapSceneController::Update() {
  engine::ScrollRect* scroll = mapScroll.get();
  if (!scroll) return;
  // Every desktop player has a keyboard: the jump is a developer aid only.
  if (DevelopMode::IsDevelopMode() && engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    switcher = !switcher;
    scroll->SetVerticalNormalizedPosition(switcher ? v2 : v1);
  }
  y = scroll->velocity().y;
  const float position = scroll->verticalNormalizedPosition();
  // The direction test stops the two recycles from undoing each other: going up at 0.8 lands on
  // 0.05, already under vPosUp. swapCounter keeps the view from passing below the sheets that
  // Start dealt.
  if (y > 0) {
    if (swapCounter > 0 && position <= vPosUp) Recycle(false, 1 - vPosUp + position);
  } else if (y < 0) {
    if (position >= vPosDown) Recycle(true, position - vPosDown);
  }
}

void MapSceneController::Recycle(bool up, float newPosition) {
  engine::ScrollRect* scroll = mapScroll.get();
  engine::GameObject* content = Content(scroll);
  if (!content || content->childCount() != kSheets) return;
  // Measured before the content moves: a drop of 0.75 over 4000 hidden pixels is 3000, exactly two
  // sheets.
  const float shift = (scroll->verticalNormalizedPosition() - newPosition) * Hidden();
  if (up) {
    engine::GameObject* third = content->GetChild(2);
    engine::GameObject* fourth = content->GetChild(3);
    third->SetAsFirstSibling();
    fourth->SetAsFirstSibling();
  } else {
    engine::GameObject* first = content->GetChild(0);
    engine::GameObject* second = content->GetChild(1);
    second->SetAsLastSibling();
    first->SetAsLastSibling();
  }
  PlaceSheets();
  // The content moves with its sheets, so the view, a drag under way and the glide all carry on.
  scroll->ShiftContent({0, shift});
  if (up) {
    ++swapCounter;
    // The sheets that stayed give the numbers. From the top, 4 3 2 1 is now ordered 1 2 4 3, so s
    // is 4 and the two moved sheets become 6 and 5.
    const int s = SheetAt(content, 2)->sheetNum;
    SheetAt(content, 0)->Setup(s + 2);
    SheetAt(content, 1)->Setup(s + 1);
  } else {
    --swapCounter;
    const int s = SheetAt(content, 1)->sheetNum;
    SheetAt(content, 3)->Setup(s - 2);
    SheetAt(content, 2)->Setup(s - 1);
  }
}

// Places each sheet by its sibling index, so it must run after every reorder. For a height of 1500
// the centres are at -750, -2250, -3750 and -5250.
void MapSceneController::PlaceSheets() {
  engine::GameObject* content = Content(mapScroll.get());
  const float height = SheetHeight();
  for (size_t i = 0; content && i < content->childCount(); ++i)
    content->GetChild(i)->transform().SetAnchoredPosition({0, -height / 2 - height * static_cast<float>(i)});
}

float MapSceneController::TargetPositionFor(const LevelMapButton& button) const {
  engine::GameObject* content = Content(mapScroll.get());
  engine::ScrollRect* scroll = mapScroll.get();
  const float hidden = Hidden();
  if (!content || hidden <= 0) return 0;
  const engine::GameObject* sheet = button.gameObject()->parent();
  // The button's y counts upwards from its sheet's centre. For sheet 2 and y = 200, fromTop is
  // 3550 and fromBottom 2450; a view of 2000 then starts at 1830, and 1830 / 4000 gives 0.4575.
  const float height = SheetHeight();
  const float fromTop =
      height * static_cast<float>(sheet->siblingIndex()) + height / 2 - button.transform().localPosition().y;
  const float fromBottom = content->transform().rect().height - fromTop;
  const float viewBottom = fromBottom - (scroll->viewport()->rect().height / 2 - kTargetBelowCentre);
  return std::clamp(viewBottom / hidden, 0.f, 1.f);
}

engine::Routine MapSceneController::ScrollToCurrentLevel() {
  engine::GameObject* content = Content(mapScroll.get());
  const int level = CurrentLevel();
  LevelMapButton* button = nullptr;
  for (size_t i = 0; content && !button && i < content->childCount(); ++i)
    if (MapSheet* sheet = SheetAt(content, i)) button = sheet->GetLevelMapButtonById(level);
  if (!button) co_return;
  // The target is computed, not searched for: a step can never pass it.
  const float target = TargetPositionFor(*button);
  const float start = mapScroll->verticalNormalizedPosition();
  for (double t = 0; t < kScrollSeconds; t += engine::Time::unscaledDeltaTime()) {
    // Checked again on each frame, since the scroll may have gone while the routine waited; a drag
    // ends the glide and leaves the player's position alone.
    if (!mapScroll || mapScroll->dragging()) co_return;
    const float k = engine::Evaluate(engine::Ease::outCubic, static_cast<float>(t / kScrollSeconds));
    mapScroll->SetVerticalNormalizedPosition(start + (target - start) * k);
    co_await engine::NextFrame();
  }
  // The loop ends before it draws the full fraction, so the last step is set exactly here.
  mapScroll->SetVerticalNormalizedPosition(target);
  engine::Log::Info("Moving to levelButton completed");
  co_await engine::NextFrame();
}

}  // namespace tg
