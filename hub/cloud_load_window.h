// The restore offer (window id cloudLoadWindow): the progress found in the cloud save, restored over this
// install's on load, dropped on cancel.
#pragma once

#include "core/saved_game.h"
#include "ui/win_basic.h"

namespace engine {
class Text;
}

namespace tg {

class CloudLoadWindow final : public Win_Basic {
 public:
  engine::Text* messageText = nullptr;
  SavedGame savedGame;

  // Opens the window with the record; false when it has no template.
  static bool Show(const SavedGame& saved);
  void Setup(const SavedGame& saved);
  void LoadButton();
  void CancelButton();
};

void RegisterCloudLoadWindow();

}  // namespace tg
