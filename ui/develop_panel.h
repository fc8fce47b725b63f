// The developer panel: a hidden code pad that toggles developer mode, and while the mode is on the
// numeric keypad's 1 and 2 start the x2 and the discount booster.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace tg {

class DevelopPanel final : public engine::Component {
 public:
  // The handler of the hidden code buttons, each bound with its own id.
  void GetSecretButton(const std::string& id);
  void TurnDevelopMode(bool on);
  void Update() override;

  std::string secret = "31415";  // a build setting
  std::string current;
  // Starts a booster by its type name ("x2", "discount"); the boosters' owner sets it.
  std::function<void(const char* boosterType)> startBooster;
};

}  // namespace tg
