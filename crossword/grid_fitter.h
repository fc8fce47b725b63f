// Fits the board into its free area at every level start: the cell size shrinks from startSize, half a
// unit a frame, until the first cell's top edge and the last cell's right edge are inside the markers.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
}  // namespace engine

namespace tg {

class CrossController;

class GridFitter final : public engine::Component {
 public:
  engine::Ref<engine::GridLayoutGroup> grid;
  engine::Ref<engine::GameObject> leftUpCorner;
  engine::Ref<engine::GameObject> rightBottomCorner;
  // Found in the scene when the fitter starts, unless set.
  engine::Ref<CrossController> crossController;
  int startSize = 50;
  // The fitting stops here even when the board still overflows: a board too big for the area stays
  // readable instead of shrinking forever.
  float minSize = 8;
  float workSize = 0;

  void Start() override;
  void OnDestroy() override;

  // Starts the fitting; a running one is replaced.
  void Fit();
  bool Fits() const;

 private:
  engine::Routine FitRoutine();

  engine::RoutineHandle running_;
  engine::Subscription onStart_;
};

}  // namespace tg
