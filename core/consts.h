// Game constants.
#pragma once

namespace tg::Consts {
inline constexpr int openLetterPrice = 50;
// Three times openLetterPrice, but written as its own number: changing one leaves the other as it
// is.
inline constexpr int openAnyLetterPrice = 150;
inline constexpr int foundExistWordMultiplier = 1;
inline constexpr int foundWordPrize = 0;
inline constexpr int passedLevelPrize = 5;
inline constexpr int initEnergy = 350;
inline constexpr int showAddPeriod = 1;
}  // namespace tg::Consts
