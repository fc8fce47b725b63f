/*
 * Writes the level caption either each time the component is enabled or, in the other mode, each
 * time the crossword announces a level start.
 */
#include "crossword/level_num_listener.h"

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/proxy.h"
#include "crossword/cross_controller.h"
#include "crossword/find_in_scene.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace tg {

void LevelNumListener::OnEnable() {
  if (!updateByAction) {
    UpdateLevelNum();
    return;
  }
  // In this mode enabling does not write the caption; it keeps its old text until the next
  // onPreStart. The subscription lasts until the component is disabled.
  if (auto* cross = FindInActiveScene<CrossController>())
    preStart_ = cross->onPreStart.Subscribe(this, [this] { UpdateLevelNum(); });
}

void LevelNumListener::UpdateLevelNum() {
  engine::Text* caption = text.get();
  GameStateTools* tools = GameManager::Instance().GameStateTools();
  if (!caption || !tools) return;
  // For level 12 the number stands on its own line with wrap, and after a blank without it.
  caption->SetText(
      engine::Format("{0}{1}{2}", Translate("levelTitle"), wrap ? "\n" : " ", tools->GetCurrentLevelId()));
}

}  // namespace tg
