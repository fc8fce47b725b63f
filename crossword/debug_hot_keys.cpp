/*
 * Polls three keys on each Update and passes each press to the CrossController on the same object;
 * outside developer mode, or without that controller, it does nothing.
 */
#include "crossword/debug_hot_keys.h"

#include "core/develop_mode.h"
#include "crossword/cross_controller.h"
#include "engine/core/input.h"
#include "engine/scene/game_object.h"

namespace tg {

void DebugHotKeys::Update() {
  if (!DevelopMode::IsDevelopMode()) return;
  CrossController* cross = gameObject()->GetComponent<CrossController>();
  if (!cross) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::E)) cross->ShowWinPanel();
  if (engine::Input::GetKeyDown(engine::KeyCode::W)) cross->OpenRandomWord();
  if (engine::Input::GetKeyDown(engine::KeyCode::S)) cross->ShowCoin(false);
}

}  // namespace tg
