/*
 * Switches off the enabled canvases found on the active scene's root objects and remembers them
 * for the way back.
 */
#include "ui/scene_canvases.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"

namespace tg {

void SceneCanvases::Turn(bool turn) {
  if (!turn) {
    off_.clear();
    for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects())
      if (auto* canvas = root->GetComponent<engine::Canvas>(); canvas && canvas->enabled()) {
        canvas->SetEnabled(false);
        off_.emplace_back(canvas);
      }
    return;
  }
  // A canvas destroyed in the meantime is skipped.
  for (const auto& ref : off_)
    if (engine::Canvas* canvas = ref.get()) canvas->SetEnabled(true);
  off_.clear();
}

}  // namespace tg
