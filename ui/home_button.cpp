/*
 * Loads the main menu scene with the aquarium room, or does nothing when no loader is found.
 */
#include "ui/home_button.h"

#include "core/game_manager.h"
#include "core/i_loader.h"
#include "core/scene_names.h"

namespace tg {

void HomeButton::PressHomeButton() {
  ILoader* l = loader ? loader : GameManager::Instance().Loader();
  if (l) l->LoadScene(kMainMenuScene, RoomType::aquarium);
}

}  // namespace tg
