// The small window of the options panel that renames the player (changeNameWindow).
#pragma once

#include "ui/win_basic.h"

namespace engine {
class InputField;
}

namespace tg {

class ChangeNameWindow final : public Win_Basic {
 public:
  engine::InputField* inputField = nullptr;

  void Show(Action onComplete) override;
  // Stores the field's text as the name, an empty one too (the next read of the profile fills it).
  void ChangeNameButton();
};

void RegisterChangeNameWindow();

}  // namespace tg
