#include "ui/options_screen.h"

#include <string>
#include <utility>

#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/listen_to_lobby_settings_button.h"
#include "ui/on_off_button.h"
#include "ui/options_panel.h"
#include "ui/options_tab_controller.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/vibro_button.h"

namespace tg {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace pal = engine::palette;
using namespace ui_build;

constexpr Vector2 kCentre{0.5f, 0.5f};

// Canvas units from the centre of the screen. Each page is a card hanging from the same top edge, with the
// tab and close buttons in its upper corners; the settings' service buttons stand below their card.
namespace layout {
constexpr float kCardTop = 660;
constexpr float kCardWidth = 940;
constexpr Vector2 kRibbon{620, 140};  // across the card's top edge
constexpr float kCornerButton = 112;
constexpr Vector2 kCorner{392, kCardTop - 78};
constexpr float kLanguageCaptionY = 480;
constexpr float kLanguageY = 360;
constexpr Vector2 kLanguageButton{400, 130};
constexpr float kLanguageX = 210;
constexpr float kSwitchY = 195;  // the first switch row; the others follow below
constexpr float kSwitchStep = 146;
constexpr Vector2 kSwitchRow{820, 132};
constexpr float kSettingsCardBottom = -335;
constexpr float kServicesTop = -370;  // the column of service buttons, down to the screen's bottom margin
constexpr float kServicesBottom = -920;
constexpr float kUserCardBottom = 80;
constexpr Vector2 kServiceButton{820, 120};
constexpr float kServiceSpacing = 20;
constexpr int kServiceCaption = 40;
}  // namespace layout

// A page's card from the common top edge down to `bottom`, on a soft shadow.
void PageCard(GameObject* tab, float bottom) {
  const float height = layout::kCardTop - bottom;
  const Vector2 centre{0, (layout::kCardTop + bottom) / 2};
  Picture(Place("Shadow", tab, kCentre, {centre.x, centre.y - 14}, {layout::kCardWidth, height}),
          "rounded:0.07", pal::Alpha(pal::abyss, 0.45f));
  Picture(Place("Card", tab, kCentre, centre, {layout::kCardWidth, height}), "rounded:0.07", pal::sandLight,
          true);
}

// The page title on a coral ribbon across the card's top edge.
void Ribbon(GameObject* tab, const char* key) {
  GameObject* ribbon = Place("Ribbon", tab, kCentre, {0, layout::kCardTop}, layout::kRibbon);
  Picture(ribbon, "card:0.45", pal::coral);
  Fit(WriteKey(Cover("Title", ribbon, 22), key, 66, pal::pearl), 30);
}

// A round button with an icon in a corner of the card; side -1 is the left corner, +1 the right. The icon
// is a glyph, or a picture over nearly the whole orb.
GameObject* CornerButton(const char* name, GameObject* parent, float side, Color tint, const char* icon,
                         std::function<void()> onClick, bool picture = false) {
  const Vector2 size{layout::kCornerButton, layout::kCornerButton};
  GameObject* button = PictureButton(name, parent, kCentre, {side * layout::kCorner.x, layout::kCorner.y},
                                     size, "orb", tint, std::move(onClick));
  const float inset = layout::kCornerButton * (picture ? 0.06f : 0.2f);
  Picture(Cover("Icon", button, inset), icon, Color::white());
  return button;
}

// A coral button of the service column; the column's layout places it.
GameObject* ServiceButton(const char* name, GameObject* column, const char* key,
                          std::function<void()> onClick) {
  GameObject* button = ui_build::Button(name, column, key, 0, std::move(onClick));
  button->transform().SetSizeDelta(layout::kServiceButton);
  // One caption size down the column, the one its longest caption fits at: shrunk one by one, a long
  // caption stood out smaller than its neighbours.
  if (engine::Text* caption = button->GetComponentInChildren<engine::Text>(true)) {
    caption->SetFontSize(layout::kServiceCaption);
    Fit(caption, layout::kServiceCaption / 2);
  }
  return button;
}

// A column of service buttons that closes up over the hidden ones.
GameObject* ServiceColumn(GameObject* tab, float top, float bottom) {
  GameObject* column =
      Place("Services", tab, kCentre, {0, (top + bottom) / 2}, {layout::kServiceButton.x, top - bottom});
  auto* list = column->AddComponent<engine::VerticalLayoutGroup>();
  list->SetSpacing(layout::kServiceSpacing);
  list->SetChildControlWidth(false);
  list->SetChildControlHeight(false);
  list->SetChildForceExpandWidth(false);
  list->SetChildForceExpandHeight(false);
  list->SetChildAlignment(engine::TextAnchor::UpperCenter);
  return column;
}

// A switch of one option: the whole row is the button "Switch"; its two faces "On" and "Off" each show the
// option's icon and the toggle in that position, and `onOff` shows one of them.
void SwitchRow(GameObject* holder, const char* key, const std::string& icon, float y, OnOffButton* onOff,
               std::function<void()> onClick) {
  GameObject* row =
      PictureButton("Switch", holder, kCentre, {0, y}, layout::kSwitchRow, "card:0.3", pal::pearl, onClick);
  GameObject* label = Cover("Label", row);
  label->transform().SetOffsetMin({160, 10});
  label->transform().SetOffsetMax({-210, -10});
  Fit(WriteKey(label, key, 54, pal::ink, true, engine::TextAnchor::MiddleLeft), 28);
  for (bool on : {true, false}) {
    GameObject* face = Cover(on ? "On" : "Off", row);
    GameObject* orb = Place("Icon", face, {0, 0.5f}, {82, 0}, {108, 108});
    Picture(orb, "orb", on ? pal::teal : pal::sandDark);
    Picture(Cover("Glyph", orb, 18), icon + (on ? "-on" : "-off"), Color::white());
    GameObject* track = Place("Toggle", face, {1, 0.5f}, {-108, 0}, {156, 86});
    Picture(track, "rounded:0.5", on ? pal::teal : pal::Alpha(pal::ink, 0.22f));
    const float knobX = on ? 35 : -35;
    Picture(Place("Knob", track, kCentre, {knobX, 0}, {72, 72}), "orb", Color::white());
    (on ? onOff->onIcon : onOff->offIcon) = face;
  }
}

// The holder of a switch: its component and the on/off faces it turns.
template <class Switch>
void OptionSwitch(GameObject* tab, const char* name, const char* key, const char* icon, float y) {
  GameObject* holder = Cover(name, tab);
  auto* button = holder->AddComponent<Switch>();
  auto* onOff = holder->AddComponent<OnOffButton>();
  button->onOffButton = onOff;
  SwitchRow(holder, key, icon, y, onOff, Call(button, &Switch::Switch));
}

GameObject* LanguageButton(const char* name, GameObject* tab, const char* key, float x,
                           std::function<void()> onClick) {
  GameObject* button = PictureButton(name, tab, kCentre, {x, layout::kLanguageY}, layout::kLanguageButton,
                                     "card:0.45", pal::sand, std::move(onClick));
  Fit(WriteKey(Cover("Label", button, 20), key, 52, pal::ink), 28);
  return button;
}

void SettingsTab(GameObject* tab, OptionsPanel* panel) {
  PageCard(tab, layout::kSettingsCardBottom);
  Ribbon(tab, "settingsTab");
  GameObject* caption = Place("LanguageLabel", tab, kCentre, {0, layout::kLanguageCaptionY}, {820, 70});
  Fit(WriteKey(caption, "language", 44, pal::navy), 24);
  GameObject* rus = LanguageButton("ChooseLanguageRussian", tab, "russian", -layout::kLanguageX,
                                   Call(panel, &OptionsPanel::ChooseLanguage, "Russian"));
  GameObject* eng = LanguageButton("ChooseLanguageEnglish", tab, "english", layout::kLanguageX,
                                   Call(panel, &OptionsPanel::ChooseLanguage, "English"));
  panel->currentColor = pal::gold;
  panel->inactiveColor = pal::sand;
  panel->rusButtonImage = rus->GetComponent<engine::Image>();
  panel->engButtonImage = eng->GetComponent<engine::Image>();

  const float y = layout::kSwitchY, step = layout::kSwitchStep;
  OptionSwitch<SoundButton>(tab, "Sound", "sound", "icon-sound", y);
  OptionSwitch<MusicButton>(tab, "Music", "music", "icon-music", y - step);
  OptionSwitch<VibroButton>(tab, "Vibro", "vibration", "icon-vibro", y - 2 * step);
  OptionSwitch<ListenToLobbySettingsButton>(tab, "Lobby", "listenToLobby", "icon-lobby", y - 3 * step);

  GameObject* column = ServiceColumn(tab, layout::kServicesTop, layout::kServicesBottom);
  panel->rateButton =
      ServiceButton("RateUsButton", column, "rateUs", Call(panel, &OptionsPanel::RateUsButton));
  ServiceButton("ReportButton", column, "report", Call(panel, &OptionsPanel::ReportButton));
  ServiceButton("PrivacyPolicy", column, "privacyPolicy", Call(panel, &OptionsPanel::PrivacyPolicy));
  panel->restorePurchasesButton = ServiceButton("RestorePurchases", column, "restorePurchases",
                                                Call(panel, &OptionsPanel::RestorePurchases));
}

void UserTab(GameObject* tab, OptionsPanel* panel) {
  PageCard(tab, layout::kUserCardBottom);
  Ribbon(tab, "userTab");
  GameObject* column = ServiceColumn(tab, layout::kLanguageCaptionY + 40, layout::kUserCardBottom + 50);
  panel->changeNameButton =
      ServiceButton("ChangeNameButton", column, "changeName", Call(panel, &OptionsPanel::ChangeNameButton));
  panel->loginWithButton =
      ServiceButton("LoginWithButton", column, "loginWith", Call(panel, &OptionsPanel::LoginWithButton));
}

void Build(GameObject& root) {
  RegisterOptionsArt();
  auto* panel = root.AddComponent<OptionsPanel>();
  // The sea of the game's scenes over the whole screen: nothing below shows through or takes a touch.
  GameObject* body = Cover("Panel", &root);
  Picture(body, "gradient:#148086:#07162B", Color::white(), true);
  body->SetActive(false);
  const float bubbles[][3] = {
      {-440, 760, 34}, {-380, 840, 18}, {430, 700, 26}, {470, 800, 14}, {-470, -940, 22}};
  for (const auto& b : bubbles)
    Picture(Place("Bubble", body, kCentre, {b[0], b[1]}, {b[2], b[2]}), "ring:0.14",
            pal::Alpha(pal::pearl, 0.3f));

  GameObject* settsTab = Cover("SettsTab", body);
  GameObject* userTab = Cover("UserTab", body);
  SettingsTab(settsTab, panel);
  UserTab(userTab, panel);

  auto* tabs = body->AddComponent<OptionsTabController>();
  tabs->settsTab = settsTab;
  tabs->userTab = userTab;
  // The two tab buttons share the left corner: only the one leading away from the page on show is there.
  tabs->settsButton = CornerButton("SetSettsTab", body, -1, pal::teal, "icon-gear",
                                   Call(tabs, &OptionsTabController::SetSettsTab));
  tabs->userButton = CornerButton("SetUserTab", body, -1, pal::teal, "icon-profile",
                                  Call(tabs, &OptionsTabController::SetUserTab), true);
  tabs->userButton->AddComponent<OptionsTabUserButton>()->icon =
      tabs->userButton->FindDescendant("Icon")->GetComponent<engine::Image>();
  CornerButton("Close", body, 1, pal::coralDeep, "icon-close", Call(panel, &OptionsPanel::Close));
}
}  // namespace

OptionsPanel* BuildOptionsScreen(GameObject* parent) {
  GameObject* root = Cover("OptionsPanel", parent);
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
