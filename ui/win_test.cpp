/*
 * Creates the window named by test2 and has the windows manager show it; a missing template is
 * logged and nothing opens.
 */
#include "ui/win_test.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "ui/windows_manager.h"

namespace tg {

void Win_Test::NewWindow() {
  engine::GameObject* content = engine::Resources::Instantiate(test2);
  if (!content) {
    engine::Log::Error("Win_Test: no window template " + test2);
    return;
  }
  WindowsManager::instance().CreateWindow(content).Show();
}

}  // namespace tg
