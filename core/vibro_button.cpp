/*
 * Connects the vibration switch and the duration slider to the game options. Both components
 * prefer options set on them directly and fall back to the game manager's. The duration that
 * VibroWin saves is the one VibroButton plays when it is switched on.
 */
#include "core/vibro_button.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/on_off_button.h"
#include "core/options.h"
#include "engine/format/invariant.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/device.h"

namespace tg {

namespace {
IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}
}  // namespace

int VibroDuration(const IOptions& options) {
  return options.GetValue<int>(OptionName::VibroDuration);
}

IOptions* VibroButton::Options() const {
  return options ? options : HubOptions();
}

void VibroButton::OnEnable() {
  if (IOptions* o = Options(); o && onOffButton) onOffButton->Turn(o->GetValue<bool>(OptionName::Vibration));
}

void VibroButton::Switch() {
  IOptions* o = Options();
  if (!o) return;
  bool on = !o->GetValue<bool>(OptionName::Vibration);
  o->SetValue(OptionName::Vibration, on);
  if (onOffButton) onOffButton->Turn(on);
  // Plays a sample only on switching on, after the new state has been written.
  if (on) platform::CurrentDevice().vibrator->Vibrate(VibroDuration(*o));
}

IOptions* VibroWin::Options() const {
  return options ? options : HubOptions();
}

void VibroWin::OnEnable() {
  if (IOptions* o = Options(); o && slider) slider->SetValue(static_cast<float>(VibroDuration(*o)));
}

// Moving the slider changes only the label; the option is written in Vibrate.
void VibroWin::Slider() {
  if (slider && sliderValue) sliderValue->SetText(engine::ToString(slider->value()));
}

void VibroWin::Vibrate() {
  if (!slider) return;
  // Rounds to the nearest whole number, so 49.6 becomes 50 where a plain cast would give 49.
  int ms = static_cast<int>(std::lround(slider->value()));
  if (IOptions* o = Options()) o->SetValue(OptionName::VibroDuration, ms);
  platform::CurrentDevice().vibrator->Vibrate(ms);
}

}  // namespace tg
