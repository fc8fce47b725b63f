// Raises its events after a delay; the newest pending call can be cancelled.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class DelayExecutor : public engine::Component {
 public:
  float delay = 0;
  engine::Event<> events;
  bool autoExecute = false;
  bool turnedOff = false;
  int currentId = 0;

  void OnEnable() override;
  // Now, whether turned off or not.
  void Execute() { events.Invoke(); }
  void Execute(float delay);
  void ExecuteWithDefaultDelay() { Execute(delay); }
  void Cancel();
  void Turn(bool on);

 private:
  bool enabledOnce_ = false;
};

}  // namespace tg
