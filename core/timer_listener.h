// Writes the remaining time of one named timer into a text, once a second, and reports when it is up.
// It joins the ticker when it first starts (unless waitForSetup: then when its owner calls Setup) and
// only while its timer has time left; disabling it takes it off the ticker for good.
#pragma once

#include <functional>
#include <string>

#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

namespace tg {

class TimerListener final : public engine::Component, public ITickerListener {
 public:
  void Start() override;
  void OnDisable() override;

  void Setup(const std::string& timerId);
  void SetTimerId(const std::string& timerId) { id = timerId; }
  std::string GetId() const override { return id; }
  void Run();
  void UpdateListener() override;
  void RemoveListener(const std::string&) override {}

  // Scene values.
  std::string id;
  TimeFormat timeFormat = TimeFormat::ms;
  engine::Text* timerText = nullptr;
  bool waitForSetup = false;
  engine::Event<> onTimerIsUp;
  // The tournament text of the custom format ("3 days"); the league code provides it.
  std::function<std::string(double seconds)> remainingTimeText;

 private:
  void Show(const std::string& text);
};

}  // namespace tg
