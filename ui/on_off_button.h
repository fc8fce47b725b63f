// Small on/off widgets of the options screen.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

// Shows one of two icons.
class OnOffButton final : public engine::Component {
 public:
  void Turn(bool on);
  engine::GameObject* onIcon = nullptr;
  engine::GameObject* offIcon = nullptr;
};

// Colours a text for on and off.
class TextColorOnOff final : public engine::Component {
 public:
  void SetOn();
  void SetOff();
  engine::Text* text = nullptr;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor{0.5f, 0.5f, 0.5f, 1};
};

// Shows onText or offText by `turn` when enabled and when pressed.
class SwitchSettingButton final : public engine::Component {
 public:
  enum class Type { none = 0, turnAd = 1 };
  void OnEnable() override { Switch(); }
  void Switch();

  engine::Text* text = nullptr;
  std::string onText, offText;
  Type mainType = Type::none;
  bool turn = false;
};

}  // namespace tg
