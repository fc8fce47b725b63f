// The timer word on the game scene: its controller beside the crossword controller, the
// countdown label's and the flying coin's templates, and the timer-word letter sprite.
#pragma once

namespace tg {

inline constexpr const char* kTimerWordCoinPath = "Minigames/timerWordCoin";

// The sprites "timer-letter" (the marked cell's tile) and "timer-clock" (the label's icon).
void RegisterTimerWordArt();
// The art, the templates and the game scene's add-on that puts a TimerWordController on every game
// scene's crossword controller; the hub calls it with the scenes.
void RegisterTimerWord();

}  // namespace tg
