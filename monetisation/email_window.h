// The web payments' receipt address: the window that asks for it before a purchase (while the option
// "YoomoneyEmail" is on) and the checkbox in the shop that turns that option on and off.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class InputField;
class Text;
class Toggle;
}  // namespace engine

namespace tg {

class Win_Email final : public Win_Basic {
 public:
  static constexpr const char* kEmailKey = "YoomoneyEmail";

  engine::InputField* inputField = nullptr;
  // Says why the address was not taken.
  engine::Text* errorText = nullptr;

  void OnEnable() override;
  void Show(Action onComplete) override;
  // Stores the address (trimmed and capped) and closes the window; an address that is not one is refused
  // with a line in the window, so no purchase starts with it.
  void SaveEmail();
};

class AlterStoreEmailCheckbox final : public engine::Component {
 public:
  engine::Toggle* toggler = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnToggler(bool on);
  void Switch();
};

// One address: a local part, "@", a domain with a dot inside it; no blanks or control characters.
bool IsEmailAddress(std::string_view text);

void RegisterEmailWindow();
// The checkbox row at `y` from the card's centre.
AlterStoreEmailCheckbox* BuildEmailCheckbox(engine::GameObject* card, float y);

}  // namespace tg
