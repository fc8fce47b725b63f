/*
 * Leads the player from the age gate to a consent text chosen by age, with an optional settings
 * page, and stores the answers in UserPrivacy. The registered template builds all of it under a
 * "Card" object and links the parts by pointer; Start then shows the gate, whose callback leads to
 * ShowConsent. The main and settings panels take turns, one hidden as the other is shown. Handlers
 * that change settings edit a local UserPrivacy, so their changes count only once stored.
 */
#include "accounts/gdpr_panel.h"

#include "accounts/age_gate_canvas_window.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/user_privacy.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/ui_build.h"
#include "ui/windows_manager.h"

namespace tg {

namespace pal = engine::palette;

namespace {

// The component sits on the "Card" object below the window's root, so the search goes down by that
// name, which must match RegisterGdprPanel. Any missing link gives null.
Win_GDPRPanel* FindPanel() {
  WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel");
  engine::GameObject* content = win ? win->gameObject() : nullptr;
  engine::GameObject* card = content ? content->FindDescendant("Card") : nullptr;
  return card ? card->GetComponent<Win_GDPRPanel>() : nullptr;
}

tg::GameStateTools* Tools() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->GameStateTools() : nullptr;
}

engine::Toggle* ConsentToggle(const char* name, engine::GameObject* parent, const char* key, float y, bool on) {
  using namespace ui_build;
  engine::GameObject* row = Place(name, parent, {0.5f, 0.5f}, {0, y}, {820, 110});
  Picture(row, "rounded:0.3", pal::Alpha(pal::deepNavy, 0.6f), true);
  engine::Text* text = WriteKey(Place("Label", row, {0.5f, 0.5f}, {-70, 0}, {640, 100}), key, 36, pal::pearl, false,
                                engine::TextAnchor::MiddleLeft);
  Fit(text, 24);
  engine::GameObject* box = Place("Box", row, {1, 0.5f}, {-70, 0}, {76, 76});
  Picture(box, "rounded:0.3", pal::sandLight);
  engine::GameObject* check = Place("Check", box, {0.5f, 0.5f}, {0, 0}, {52, 52});
  engine::Image* mark = Picture(check, "rounded:0.3", pal::teal);
  // The toggle is on the row, not on the small box, so the label belongs to the same control;
  // `mark` is the graphic that shows its state.
  auto* toggle = row->AddComponent<engine::Toggle>();
  toggle->SetGraphic(mark);
  // Sets the starting state without raising a change event.
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

}  // namespace

// With the panel present this takes the same path as a press of its button, including the branch
// for children. Without it, only gdprShown is set and stored.
void AcceptGdpr() {
  if (Win_GDPRPanel* panel = FindPanel()) {
    panel->AcceptButton();
    return;
  }
  UserPrivacy privacy = UserPrivacy::GetSettings();
  privacy.gdprShown = true;
  privacy.Store();
  if (WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel")) win->Close();
}

// The gate answers only after the player has chosen, when the panel may already be gone, hence the
// reference.
void Win_GDPRPanel::Start() {
  if (ageGate) ageGate->Show([self = engine::Ref<Win_GDPRPanel>(this)](int age) {
    if (Win_GDPRPanel* panel = self.get()) panel->ShowConsent(age);
  });
}

void Win_GDPRPanel::ShowConsent(int age) {
  // Ages 1 to 12 count as a child's and 13 upwards do not. Zero or less means no known age and
  // gets the adult text.
  bool child = age > 0 && age < kChildAge;
  if (above13Text) above13Text->SetActive(!child);
  if (under13Text) under13Text->SetActive(child);
  if (settingsButton) settingsButton->SetActive(!child);
  // Shown last, when only one of the two overlapping texts is still active.
  if (mainPanel) mainPanel->SetActive(true);
}

// The age comes from the stored settings, where the gate's Ok put it. The range test has to match
// the one in ShowConsent, or the text shown and the settings stored would disagree.
void Win_GDPRPanel::AcceptButton() {
  UserPrivacy privacy = UserPrivacy::GetSettings();
  if (privacy.userAge > 0 && privacy.userAge < kChildAge) {
    privacy.SetSettingsForChildren();
  } else {
    privacy.gdprShown = true;
    privacy.Store();
  }
  // The component knows only its card, so the window that holds it is found by name.
  if (WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel")) win->Close();
}

// The toggles are loaded from the stored settings on every opening, before the panel becomes
// visible, and without change events.
void Win_GDPRPanel::SettingsButton() {
  UserPrivacy privacy = UserPrivacy::GetSettings();
  if (allowPersonalAd) allowPersonalAd->SetIsOnWithoutNotify(privacy.allowPersonalAd);
  if (allowCollectUserAnalytics) allowCollectUserAnalytics->SetIsOnWithoutNotify(privacy.allowCollectUserAnalytics);
  if (allowPushNotifications) allowPushNotifications->SetIsOnWithoutNotify(privacy.allowPushNotifications);
  if (mainPanel) mainPanel->SetActive(false);
  if (settingsPanel) settingsPanel->SetActive(true);
}

// This is where the toggles are saved; moving one stores nothing by itself. A toggle that is
// missing leaves its stored value alone. gdprShown is not set, so the player still has to accept
// on the main panel.
void Win_GDPRPanel::CloseSettingsButton() {
  UserPrivacy privacy = UserPrivacy::GetSettings();
  if (allowPersonalAd) privacy.allowPersonalAd = allowPersonalAd->isOn();
  if (allowCollectUserAnalytics) privacy.allowCollectUserAnalytics = allowCollectUserAnalytics->isOn();
  if (allowPushNotifications) privacy.allowPushNotifications = allowPushNotifications->isOn();
  privacy.Store();
  if (settingsPanel) settingsPanel->SetActive(false);
  if (mainPanel) mainPanel->SetActive(true);
}

// Like Terms, this does nothing while there is no hub.
void Win_GDPRPanel::PrivacyPolicy() {
  if (tg::GameStateTools* tools = Tools()) tools->OpenPrivacyUrl();
}

void Win_GDPRPanel::Terms() {
  if (tg::GameStateTools* tools = Tools()) tools->OpenTermsUrl();
}

void RegisterGdprPanel() {
  engine::Resources::RegisterTemplate("Windows/Wins/gdprPanel", [](engine::GameObject& root) {
    using namespace ui_build;
    root.AddComponent<engine::Canvas>()->sortingOrder = 100;
    Panel("Shade", &root, engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
    engine::GameObject* card = Place("Card", &root, {0.5f, 0.5f}, {0, 0}, {960, 920});
    Picture(card, "rounded:0.1", pal::navy, true);
    // Placed on the card rather than the root, where FindPanel looks for it.
    auto* panel = card->AddComponent<Win_GDPRPanel>();
    panel->root = card;
    panel->ageGate = BuildAgeGate(card);
    bool links = GameStateTools::HasSitePages();

    engine::GameObject* main = Cover("MainPanel", card);
    panel->mainPanel = main;
    Label("Title", main, "gdprTitle", 330, 64);
    // Both texts are built in the same place at the same size; ShowConsent leaves one of them
    // active.
    for (auto [name, key] : {std::pair{"Above13Text", "gdprText"}, std::pair{"Under13Text", "gdprTextChild"}}) {
      engine::Text* text = Label(name, main, key, 90, 40);
      text->transform().SetSizeDelta({820, 340});
      text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
      Fit(text, 28);
    }
    panel->above13Text = main->FindChild("Above13Text");
    panel->under13Text = main->FindChild("Under13Text");
    Button("AcceptButton", main, "gdprAccept", -190, Call(panel, &Win_GDPRPanel::AcceptButton));
    // The button is kept in a field because ShowConsent hides it from children.
    panel->settingsButton = PictureButton("SettingsButton", main, {0.5f, 0.5f}, {0, -320}, {520, 90}, "rounded:0.45",
                                          pal::teal, Call(panel, &Win_GDPRPanel::SettingsButton));
    Fit(WriteKey(panel->settingsButton, "gdprSettings", 40, pal::pearl), 26);
    if (links) {
      for (auto [name, key, x] : {std::tuple{"PrivacyPolicy", "privacyPolicy", -210.f},
                                  std::tuple{"Terms", "termsOfUse", 210.f}}) {
        // Made a std::string so that the characters are compared; two const char pointers would be
        // compared by address.
        bool privacy = std::string(name) == "PrivacyPolicy";
        engine::GameObject* go =
            PictureButton(name, main, {0.5f, 0.5f}, {x, -410}, {400, 70}, "", pal::Alpha(pal::navy, 0.01f),
                          Call(panel, privacy ? &Win_GDPRPanel::PrivacyPolicy : &Win_GDPRPanel::Terms));
        Fit(WriteKey(go, key, 32, pal::seafoam, false), 22);
      }
    } else {
      // BuildAgeGate always makes its links, so without site pages they are switched off here, by
      // the names it gave them.
      panel->ageGate->gameObject()->FindChild("PrivacyButton")->SetActive(false);
      panel->ageGate->gameObject()->FindChild("TermsButton")->SetActive(false);
    }

    engine::GameObject* settings = Cover("SettingsPanel", card);
    panel->settingsPanel = settings;
    Label("SettingsTitle", settings, "gdprSettings", 330, 60);
    // The `true` is only a starting look; SettingsButton puts the stored value in its place before
    // the page is seen.
    panel->allowPersonalAd = ConsentToggle("AllowPersonalAd", settings, "consentPersonalAd", 170, true);
    panel->allowCollectUserAnalytics =
        ConsentToggle("AllowCollectUserAnalytics", settings, "consentAnalytics", 40, true);
    panel->allowPushNotifications = ConsentToggle("AllowPushNotifications", settings, "consentPush", -90, true);
    Button("CloseSettingsButton", settings, "gdprSettingsDone", -290, Call(panel, &Win_GDPRPanel::CloseSettingsButton));
    // The age gate comes first.
    main->SetActive(false);
    // Both pages start hidden: ShowConsent brings up the main one, SettingsButton this one.
    settings->SetActive(false);
  });
}

}  // namespace tg
