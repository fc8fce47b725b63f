// Short vibrations through the device's vibrator, obeying the "Vibration" and "VibroDuration" options.
//
// The options are read once, on the first vibration of the run; later changes arrive through `on` and
// `milliseconds`, which the options screen writes itself.
#pragma once

namespace tg {

class IOptions;
struct TempVariables;

class Vibrator {
 public:
  // The run's vibration state, one per engine context.
  struct State {
    int milliseconds = 0;
    bool inited = false;
    bool on = false;
    IOptions* options = nullptr;             // none: the hub's
    TempVariables* tempVariables = nullptr;  // none: the hub's
  };
  static State& state();

  // With the stored duration.
  static void Vibration();
  static void Vibrate(long milliseconds = 250);
  static void Cancel();
};

}  // namespace tg
