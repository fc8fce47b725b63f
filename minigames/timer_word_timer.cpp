/*
 * Writes and reads the countdown label's text; with no text component set, writing does nothing
 * and reading gives an empty string.
 */
#include "minigames/timer_word_timer.h"

#include "engine/ui/text.h"

namespace tg {

void TimerWordTimer::UpdateTimerText(const std::string& text) {
  if (engine::Text* t = timerText.get()) t->SetText(text);
}

std::string TimerWordTimer::TimerText() const {
  const engine::Text* t = timerText.get();
  return t ? t->text() : std::string();
}

}  // namespace tg
