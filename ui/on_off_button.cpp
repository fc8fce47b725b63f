/*
 * Switches icons, text colours and captions between two states; a widget reference left null is
 * skipped, so a partly wired button still works.
 */
#include "ui/on_off_button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace tg {

void OnOffButton::Turn(bool on) {
  if (onIcon) onIcon->SetActive(on);
  if (offIcon) offIcon->SetActive(!on);
}

void TextColorOnOff::SetOn() {
  if (text) text->color = onColor;
}

void TextColorOnOff::SetOff() {
  if (text) text->color = offColor;
}

void SwitchSettingButton::Switch() {
  if (text) text->SetText(turn ? onText : offText);
}

}  // namespace tg
