// Tells the player what the preference store cannot do: a message window when progress cannot be saved
// (a read-only save file or folder, a full disk) and when an unreadable save was set aside. Each change
// into such a state opens it once; a return to saving opens nothing. A component on the hub's object.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene/component.h"

namespace tg {

class StorageNotice final : public engine::Component {
 public:
  // The text key of the message for a state; empty for a store that saves as it should.
  static std::string MessageKey(engine::PrefsState state);

  void Awake() override;
  void Update() override;

 private:
  void Due(engine::PrefsState state);
  void Show(engine::PrefsState state);

  std::optional<engine::PrefsState> due_;
  engine::Subscription changed_;
};

}  // namespace tg
