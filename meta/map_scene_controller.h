// The level map's scroll: four sheets in a vertical scroll view, recycled two at a time as the player
// nears an end, so any level number is reached with the same objects; on start it glides to the current
// level.
#pragma once

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class ScrollRect;
}

namespace tg {

class LevelMapButton;

class MapSceneController final : public engine::Component {
 public:
  static constexpr int kSheets = 4;
  // The current level's button stops this far below the middle of the view.
  static constexpr float kTargetBelowCentre = 380;
  static constexpr double kScrollSeconds = 0.8;

  engine::Ref<engine::ScrollRect> mapScroll;
  // Normalized positions that start a recycle; each equals the shift of two sheets, so the view keeps
  // its picture across the recycle (Start fits them to the sheets and the view).
  float vPosUp = 0.2f;
  float vPosDown = 0.8f;
  // The developer aid's two positions, alternated by the space key.
  float v1 = 0.25f;
  float v2 = 0.75f;
  bool switcher = false;
  int swapCounter = 0;
  float y = 0;

  // Thresholds from the sheet and view heights.
  void FitThresholds();
  void Start() override;
  void Update() override;
  // The clamped normalized position that brings the button to its target height.
  float TargetPositionFor(const LevelMapButton& button) const;
  engine::Routine ScrollToCurrentLevel();
  // Level id of the first button of the bottom sheet.
  int BottomSheetNum() const;

 private:
  void Recycle(bool up, float newPosition);
  void PlaceSheets();
  float SheetHeight() const;
  float Hidden() const;
};

}  // namespace tg
