// The names of the scenes that code below the hub loads.
#pragma once

namespace tg {

inline constexpr const char* kLogoScene = "Logo";
inline constexpr const char* kInitScene = "Init";
inline constexpr const char* kMainMenuScene = "AquariumScene";
inline constexpr const char* kGameScene = "GameScene";
inline constexpr const char* kMapScene = "MapScene";
inline constexpr const char* kBattleScene = "BattleScene";
// The developers' generator scene; the game executable registers it.
inline constexpr const char* kGenCrosswordsScene = "GenCrosswords";

}  // namespace tg
