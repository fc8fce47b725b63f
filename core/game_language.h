// The game language; its value names end the per-language keys ("PirateGameLevelRussian").
// ToString(GameLanguage) and engine::Parse<GameLanguage> give and read the names.
#pragma once

#include "engine/format/enum_names.h"

namespace tg {

#define TG_GAME_LANGUAGES(X) X(Russian) X(English)
TG_ENUM(GameLanguage, TG_GAME_LANGUAGES)

}  // namespace tg
