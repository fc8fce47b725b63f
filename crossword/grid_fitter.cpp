/*
 * Shrinks the board's cells one step a frame until the board lies within its corner markers. The
 * level start event calls Fit, which runs FitRoutine; a pass sets a cell size, rebuilds the
 * layout, recentres the board and waits a frame before Fits measures it. That order matters, since
 * Fits reads the world corners of cells already laid out.
 */
#include "crossword/grid_fitter.h"

#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/format/invariant.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/screen.h"

namespace tg {

void GridFitter::Start() {
  if (!crossController) crossController = FindInActiveScene<CrossController>();
  if (CrossController* controller = crossController.get())
    onStart_ = controller->onStart.Subscribe(this, [this] { Fit(); });
}

void GridFitter::OnDestroy() {
  onStart_.reset();
}

void GridFitter::Fit() {
  // Two routines at once would both resize and shift the same board, so the old one is stopped
  // first.
  if (running_) StopRoutine(running_);
  running_ = StartRoutine(FitRoutine());
}

bool GridFitter::Fits() const {
  // With a marker missing or no cells there is nothing to measure, and the answer is true so that
  // the fitting ends.
  if (!grid || !leftUpCorner || !rightBottomCorner) return true;
  engine::GameObject& board = *grid->gameObject();
  if (board.childCount() == 0) return true;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  const float top = board.GetChild(0)->transform().GetWorldCorners()[1].y;
  const float right = board.GetChild(board.childCount() - 1)->transform().GetWorldCorners()[2].x;
  return top <= leftUpCorner->transform().position().y &&
         right <= rightBottomCorner->transform().position().x;
}

engine::Routine GridFitter::FitRoutine() {
  const float aspect =
      static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  const CrossBoard* board = crossController ? &crossController->GetBoard() : nullptr;
  const float width = board ? static_cast<float>(board->Width()) : 0;
  const float height = board ? static_cast<float>(board->Height()) : 0;
  engine::Log::Info("horizontal: " + engine::ToString(width > height) + ", " + engine::ToString(aspect));
  engine::Log::Info(
      engine::Format("bounds:{0}", "(" + engine::ToString(width) + ", " + engine::ToString(height) + ")"));
  workSize = static_cast<float>(startSize);
  if (!grid || grid->gameObject()->childCount() == 0) co_return;
  while (true) {
    engine::GameObject& board = *grid->gameObject();
    grid->SetCellSize(engine::Vector2(workSize, workSize));
    engine::Canvas::ForceUpdateCanvases();
    // Keep the board centred on the grid's place while it shrinks.
    const engine::Vector3 first = board.GetChild(0)->transform().position();
    const engine::Vector3 last = board.GetChild(board.childCount() - 1)->transform().position();
    const engine::Vector3 middle = (first + last) * 0.5f;
    // Moves the board by the distance its middle is off: with the board at 100 and the middle at
    // 110 it goes to 90, which brings the middle to 100.
    board.transform().SetPosition(board.transform().position() * 2.0f - middle);
    engine::Canvas::ForceUpdateCanvases();
    workSize -= 0.5f;
    engine::WaitAwaiter frame = engine::NextFrame();
    co_await frame;
    if (!grid) co_return;
    if (Fits()) break;
    // workSize already holds the next size here: with minSize 8, the pass at 8 leaves 7.5, so 8 is
    // still tried and is the last.
    if (workSize < minSize) {
      engine::Log::Warning("The board does not fit its area at the smallest cell size.");
      co_return;
    }
  }
  co_await engine::NextFrame();
}

}  // namespace tg
