#include "ui/options_screen.h"

#include <string>
#include <utility>

#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/on_off_button.h"
#include "ui/options_panel.h"
#include "ui/options_tab_controller.h"
#include "ui/ui_build.h"
#include "ui/vibro_button.h"

namespace tg {

namespace {
using engine::GameObject;

// Buttons in a pair keep a margin from the screen edges; the single ones are wider for the long captions.
constexpr engine::Vector2 kPairButton{440, 160};
constexpr float kPairX = 250;
constexpr engine::Vector2 kColumnButton{640, 160};

// A button that calls `fn` on the panel while the panel lives.
template <class T, class Fn>
GameObject* Action(GameObject* parent, const char* name, const char* key, float x, float y, T* target,
                   Fn fn) {
  engine::Ref<T> ref(target);
  GameObject* button = ui_build::Button(parent, name, key, y, [ref, fn] {
    if (T* t = ref.get()) fn(*t);
  });
  button->transform().SetAnchoredPosition({x, y});
  button->transform().SetSizeDelta(x == 0 ? kColumnButton : kPairButton);
  return button;
}

void Build(GameObject& root) {
  auto* panel = root.AddComponent<OptionsPanel>();
  // Opaque: nothing of the screen below shows through.
  GameObject* body = ui_build::Panel(&root, "Panel", engine::Color{0.05f, 0.12f, 0.2f, 1}, true);
  body->SetActive(false);
  ui_build::Label(body, "Title", "options", 760, 80);

  GameObject* settsTab = GameObject::Create("SettsTab", body);
  GameObject* userTab = GameObject::Create("UserTab", body);
  auto* tabs = body->AddComponent<OptionsTabController>();
  tabs->settsTab = settsTab;
  tabs->userTab = userTab;
  tabs->settsButton =
      Action(body, "SetSettsTab", "settingsTab", -kPairX, 600, tabs, [](auto& t) { t.SetSettsTab(); });
  tabs->userButton =
      Action(body, "SetUserTab", "userTab", kPairX, 600, tabs, [](auto& t) { t.SetUserTab(); });

  ui_build::Label(settsTab, "LanguageLabel", "language", 420, 56);
  GameObject* rus = Action(settsTab, "ChooseLanguageRussian", "russian", -kPairX, 300, panel,
                           [](auto& p) { p.ChooseLanguage("Russian"); });
  GameObject* eng = Action(settsTab, "ChooseLanguageEnglish", "english", kPairX, 300, panel,
                           [](auto& p) { p.ChooseLanguage("English"); });
  panel->currentColor = engine::palette::gold;
  panel->inactiveColor = engine::palette::teal;
  panel->rusButtonImage = rus->GetComponent<engine::Image>();
  panel->engButtonImage = eng->GetComponent<engine::Image>();

  GameObject* vibroObject = GameObject::Create("Vibro", settsTab);
  auto* vibro = vibroObject->AddComponent<VibroButton>();
  auto* onOff = vibroObject->AddComponent<OnOffButton>();
  vibro->onOffButton = onOff;
  GameObject* vibroSwitch =
      Action(vibroObject, "Switch", "vibration", 0, 120, vibro, [](auto& v) { v.Switch(); });
  // The caption keeps to the left of the On/Off marker at the right end of the switch.
  engine::RectTransform& caption = vibroSwitch->FindDescendant("Label")->transform();
  caption.SetSizeDelta({-240, -30});
  caption.SetAnchoredPosition({-90, 0});
  for (auto [name, key] : {std::pair{"On", "on"}, std::pair{"Off", "off"}}) {
    GameObject* icon = ui_build::Label(vibroSwitch, name, key, 0, 40)->gameObject();
    icon->transform().SetSizeDelta({160, 120});
    icon->transform().SetAnchoredPosition({220, 0});
    (std::string(name) == "On" ? onOff->onIcon : onOff->offIcon) = icon;
  }

  panel->rateButton =
      Action(settsTab, "RateUsButton", "rateUs", 0, -60, panel, [](auto& p) { p.RateUsButton(); });
  Action(settsTab, "ReportButton", "report", 0, -240, panel, [](auto& p) { p.ReportButton(); });
  Action(settsTab, "PrivacyPolicy", "privacyPolicy", 0, -420, panel, [](auto& p) { p.PrivacyPolicy(); });
  Action(settsTab, "RestorePurchases", "restorePurchases", 0, -600, panel,
         [](auto& p) { p.RestorePurchases(); });

  Action(userTab, "ChangeNameButton", "changeName", 0, 300, panel, [](auto& p) { p.ChangeNameButton(); });
  Action(userTab, "LoginWithButton", "loginWith", 0, 120, panel, [](auto& p) { p.LoginWithButton(); });

  Action(body, "Close", "close", 0, -800, panel, [](auto& p) { p.Close(); });
}
}  // namespace

OptionsPanel* BuildOptionsScreen(GameObject* parent) {
  GameObject* root = GameObject::Create("OptionsPanel", parent);
  root->transform().SetAnchors({0, 0}, {1, 1});
  root->transform().SetSizeDelta({0, 0});
  {
    engine::ConstructionScope scope(root);
    Build(*root);
  }
  return root->GetComponent<OptionsPanel>();
}

void RegisterOptionsScreen() {
  engine::Resources::RegisterTemplate(kOptionsPanelTemplate, Build);
}

}  // namespace tg
