// The two tabs of the options screen: settings and user. Enabling it selects the settings tab; a change
// of tab sounds "pages".
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tg {

class OptionsTabController final : public engine::Component {
 public:
  void OnEnable() override { SetSettsTab(); }
  void SetSettsTab();
  void SetUserTab();

  engine::GameObject* settsTab = nullptr;
  engine::GameObject* userTab = nullptr;
  engine::GameObject* settsButton = nullptr;
  engine::GameObject* userButton = nullptr;

 private:
  void Select(bool settings);
  static void PlayPages();
};

// The user tab's button: the player's avatar each time it is shown, so a change of avatar shows at the
// next opening; its own glyph while no avatar library is there.
class OptionsTabUserButton final : public engine::Component {
 public:
  void OnEnable() override;
  engine::Image* icon = nullptr;
};

// A second language chooser: applies the language and closes itself.
class LanguagePanel final : public engine::Component {
 public:
  void ShowLanguagePanel();
  void ChooseLanguage(const std::string& language);
  engine::Event<> OnClose;
};

}  // namespace tg
