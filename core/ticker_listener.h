// A scene object that follows one named timer on the ticker and reports through events.
#pragma once

#include <string>

#include "core/timer.h"
#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class TickerListener final : public engine::Component, public ITickerListener {
 public:
  // Sets the id and registers with the ticker.
  void Setup(const std::string& id);
  std::string GetId() const override { return id; }
  void UpdateListener() override;
  // Leaves the ticker when its own timer was removed.
  void RemoveListener(const std::string& removedId) override;
  void OnDisable() override;

  std::string id;
  engine::Event<Timer&> OnUpdate;
  engine::Event<> OnTime;

 private:
  void Unregister();
};

}  // namespace tg
