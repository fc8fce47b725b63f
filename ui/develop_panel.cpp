#include "ui/develop_panel.h"

#include "core/develop_mode.h"
#include "engine/core/input.h"

namespace tg {

void DevelopPanel::GetSecretButton(const std::string& id) {
  current += id;
  if (current == secret) {
    current.clear();
    DevelopMode::TurnDevelopMode(!DevelopMode::IsDevelopMode());
    return;
  }
  // A wrong digit clears the entry, itself included, so it never starts a new attempt.
  if (current.size() > secret.size() || secret.compare(0, current.size(), current) != 0) current.clear();
}

void DevelopPanel::TurnDevelopMode(bool on) {
  DevelopMode::TurnDevelopMode(on);
}

void DevelopPanel::Update() {
  // Every desktop player has a keyboard: the booster keys are a developer aid only.
  if (!DevelopMode::IsDevelopMode() || !startBooster) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Keypad1)) startBooster("x2");
  if (engine::Input::GetKeyDown(engine::KeyCode::Keypad2)) startBooster("discount");
}

}  // namespace tg
