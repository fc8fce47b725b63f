// Window ids to window objects: the open window of that id, or a new instance of its template
// "Windows/Wins/<id name>".
#pragma once

#include "core/canvas_wins.h"

namespace engine {
class GameObject;
}

namespace tg {

class WinStorage {
 public:
  // Null (and an error in the log) when the window has no template.
  static engine::GameObject* GetWindowByName(CanvasWins id);
  // Whether the window has a template yet: a window of a later subsystem has none.
  static bool HasWindow(CanvasWins id);
};

}  // namespace tg
