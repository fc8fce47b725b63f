// Opening a window of an id with its component set up first.
#pragma once

#include "core/canvas_wins.h"
#include "engine/scene/game_object.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

// The window's component W, set up by `setup` before the window shows; null, with nothing shown, when
// the id has no template or its template no W.
template <class W, class Setup>
W* ShowWindowWith(CanvasWins id, Setup&& setup) {
  engine::GameObject* content = WinStorage::GetWindowByName(id);
  W* window = content ? content->GetComponent<W>() : nullptr;
  if (!window) return nullptr;
  setup(*window);
  WindowsManager::instance().CreateWindow(content).Show();
  return window;
}

}  // namespace tg
