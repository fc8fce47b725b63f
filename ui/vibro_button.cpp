#include "ui/vibro_button.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/format/invariant.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/on_off_button.h"
#include "ui/vibrator.h"

namespace tg {

namespace {
IOptions* HubOptions() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->Options() : nullptr;
}

// Options given to a switch are the vibrator's too, unless it was given its own.
Vibrator::State& VibratorWith(IOptions* options) {
  Vibrator::State& s = Vibrator::state();
  if (options && !s.options) s.options = options;
  return s;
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
  VibratorWith(options).on = on;
  if (on) Vibrator::Vibration();
}

IOptions* VibroWin::Options() const {
  return options ? options : HubOptions();
}

void VibroWin::OnEnable() {
  if (!slider) return;
  // Until the first vibration of the run the vibrator holds no duration yet: the stored one is what it
  // will use.
  const Vibrator::State& s = VibratorWith(options);
  if (s.inited)
    slider->SetValue(static_cast<float>(s.milliseconds));
  else if (IOptions* o = Options())
    slider->SetValue(static_cast<float>(VibroDuration(*o)));
}

void VibroWin::Slider() {
  if (slider && sliderValue) sliderValue->SetText(engine::ToString(slider->value()));
}

void VibroWin::Vibrate() {
  if (!slider) return;
  int ms = static_cast<int>(std::lround(slider->value()));
  VibratorWith(options).milliseconds = ms;
  if (IOptions* o = Options()) o->SetValue(OptionName::VibroDuration, ms);
  Vibrator::Vibrate(ms);
}

}  // namespace tg
