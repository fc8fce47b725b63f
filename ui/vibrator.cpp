/*
 * Vibrates from a per-context state that is filled by the first call to find options; later calls
 * rely on that copy. Cancel goes straight to the device.
 */
#include "ui/vibrator.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "core/temp_variables.h"
#include "engine/core/engine.h"
#include "platform/device.h"

namespace tg {

namespace {
struct VibratorSlot {
  explicit VibratorSlot(engine::Engine&) {}
  Vibrator::State state;
};
}  // namespace

Vibrator::State& Vibrator::state() {
  return engine::Engine::Current().Service<VibratorSlot>().state;
}

void Vibrator::Vibration() {
  Vibrate(state().milliseconds);
}

void Vibrator::Vibrate(long milliseconds) {
  State& s = state();
  if (!s.inited) {
    GameManager* hub = GameManager::Find();
    // Options set on the state win over the hub's, so with them no hub is needed.
    IOptions* options = s.options ? s.options : (hub ? hub->Options() : nullptr);
    TempVariables* temp = s.tempVariables ? s.tempVariables : (hub ? hub->TempVariables() : nullptr);
    if (!options) return;  // nothing to obey yet: try again on the next call
    // Written before the read below, so the first session after an update already runs with a
    // duration of 1.
    if (temp && temp->firstSessionAfterUpdate) options->SetValue(OptionName::VibroDuration, 1);
    s.milliseconds = options->GetValue<int>(OptionName::VibroDuration);
    milliseconds = s.milliseconds;
    s.on = options->GetValue<bool>(OptionName::Vibration);
    s.inited = true;
  }
  if (s.on) platform::CurrentDevice().vibrator->Vibrate(milliseconds);
}

void Vibrator::Cancel() {
  platform::CurrentDevice().vibrator->Cancel();
}

}  // namespace tg
