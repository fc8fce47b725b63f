/*
 * Looks the hub up anew on every call, so nothing is cached here.
 */
#include "crossword/current_game_language.h"

#include "core/game_manager.h"

namespace tg {

GameLanguage CurrentGameLanguage() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->GameLanguage() : GameLanguage::Russian;
}

}  // namespace tg
