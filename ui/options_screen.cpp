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
using ui_build::Call;

// Buttons in a pair keep a margin from the screen edges; the single ones are wider for the long captions.
constexpr engine::Vector2 kPairButton{440, 160};
constexpr float kPairX = 250;
constexpr engine::Vector2 kColumnButton{640, 160};

// A button of a pair (x either side of the centre) or a single one in the column (x == 0).
GameObject* OptionButton(const char* name, GameObject* parent, const char* key, float x, float y,
                         std::function<void()> onClick) {
  GameObject* button = ui_build::Button(name, parent, key, y, std::move(onClick));
  button->transform().SetAnchoredPosition({x, y});
  button->transform().SetSizeDelta(x == 0 ? kColumnButton : kPairButton);
  return button;
}

void Build(GameObject& root) {
  auto* panel = root.AddComponent<OptionsPanel>();
  // Opaque: nothing of the screen below shows through.
  GameObject* body = ui_build::Panel("Panel", &root, engine::Color{0.05f, 0.12f, 0.2f, 1}, true);
  body->SetActive(false);
  ui_build::Label("Title", body, "options", 760, 80);

  GameObject* settsTab = GameObject::Create("SettsTab", body);
  GameObject* userTab = GameObject::Create("UserTab", body);
  auto* tabs = body->AddComponent<OptionsTabController>();
  tabs->settsTab = settsTab;
  tabs->userTab = userTab;
  tabs->settsButton = OptionButton("SetSettsTab", body, "settingsTab", -kPairX, 600,
                                   Call(tabs, &OptionsTabController::SetSettsTab));
  tabs->userButton =
      OptionButton("SetUserTab", body, "userTab", kPairX, 600, Call(tabs, &OptionsTabController::SetUserTab));

  ui_build::Label("LanguageLabel", settsTab, "language", 420, 56);
  GameObject* rus = OptionButton("ChooseLanguageRussian", settsTab, "russian", -kPairX, 300,
                                 Call(panel, &OptionsPanel::ChooseLanguage, "Russian"));
  GameObject* eng = OptionButton("ChooseLanguageEnglish", settsTab, "english", kPairX, 300,
                                 Call(panel, &OptionsPanel::ChooseLanguage, "English"));
  panel->currentColor = engine::palette::gold;
  panel->inactiveColor = engine::palette::teal;
  panel->rusButtonImage = rus->GetComponent<engine::Image>();
  panel->engButtonImage = eng->GetComponent<engine::Image>();

  GameObject* vibroObject = GameObject::Create("Vibro", settsTab);
  auto* vibro = vibroObject->AddComponent<VibroButton>();
  auto* onOff = vibroObject->AddComponent<OnOffButton>();
  vibro->onOffButton = onOff;
  GameObject* vibroSwitch =
      OptionButton("Switch", vibroObject, "vibration", 0, 120, Call(vibro, &VibroButton::Switch));
  // The caption keeps to the left of the On/Off marker at the right end of the switch.
  engine::RectTransform& caption = vibroSwitch->FindDescendant("Label")->transform();
  caption.SetSizeDelta({-240, -30});
  caption.SetAnchoredPosition({-90, 0});
  for (auto [name, key] : {std::pair{"On", "on"}, std::pair{"Off", "off"}}) {
    GameObject* icon = ui_build::Label(name, vibroSwitch, key, 0, 40)->gameObject();
    icon->transform().SetSizeDelta({160, 120});
    icon->transform().SetAnchoredPosition({220, 0});
    (std::string(name) == "On" ? onOff->onIcon : onOff->offIcon) = icon;
  }

  panel->rateButton =
      OptionButton("RateUsButton", settsTab, "rateUs", 0, -60, Call(panel, &OptionsPanel::RateUsButton));
  OptionButton("ReportButton", settsTab, "report", 0, -240, Call(panel, &OptionsPanel::ReportButton));
  OptionButton("PrivacyPolicy", settsTab, "privacyPolicy", 0, -420,
               Call(panel, &OptionsPanel::PrivacyPolicy));
  OptionButton("RestorePurchases", settsTab, "restorePurchases", 0, -600,
               Call(panel, &OptionsPanel::RestorePurchases));

  OptionButton("ChangeNameButton", userTab, "changeName", 0, 300,
               Call(panel, &OptionsPanel::ChangeNameButton));
  OptionButton("LoginWithButton", userTab, "loginWith", 0, 120, Call(panel, &OptionsPanel::LoginWithButton));

  OptionButton("Close", body, "close", 0, -800, Call(panel, &OptionsPanel::Close));
}
}  // namespace

OptionsPanel* BuildOptionsScreen(GameObject* parent) {
  GameObject* root = ui_build::Cover("OptionsPanel", parent);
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
