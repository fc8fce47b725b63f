// The game language as the crossword data sees it.
#pragma once

#include "core/game_language.h"

namespace tg {

// The hub's game language; Russian while there is no hub.
GameLanguage CurrentGameLanguage();

}  // namespace tg
