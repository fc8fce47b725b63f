/*
 * Runs the language and service buttons of the options panel. Each action goes through a function
 * in `host`, and an empty one turns its action into a no-op or hides its button. Enabling the
 * panel reads the current language, colours the language buttons and decides which service buttons
 * are shown; Show repeats that last check. Choosing a language applies it if it differs from the
 * hub's, then reloads the settings documents behind the waiting panel.
 */
#include "ui/options_panel.h"

#include <cstdio>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/hub_parts.h"
#include "core/i_iap_controller.h"
#include "core/proxy.h"
#include "core/review_settings.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "platform/device.h"
#include "ui/waiting_panel.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
// Keeps letters, digits and - _ . ~ and turns each other byte into % and two hex digits: a space
// becomes %20. It works on bytes, so a two-byte UTF-8 letter gives two escapes. The unsigned type
// matters: a negative char would print as more than two digits.
std::string PercentEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // A percent sign, two digits and the terminating zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}
}  // namespace

// The functions look the hub up on each call instead of capturing it, so a panel built before the
// hub exists finds it later.
OptionsPanel::Host OptionsPanel::HubHost() {
  Host h;
  h.proxy = []() -> tg::Proxy* {
    GameManager* hub = GameManager::Find();
    return hub ? hub->Proxy() : nullptr;
  };
  h.analytics = GameAnalytics;
  h.totalMaxLevel = [] {
    GameManager* hub = GameManager::Find();
    tg::GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
    return tools ? tools->GetTotalMaxLevel() : 0;
  };
  h.rateButtonMinLevel = [] { return ReviewSettings::GetSettings().rateButtonInOptionsMinLevel; };
  h.showRateWindow = [](bool level) {
    if (IReviewPrompt* review = GameManager::Parts().ReviewPrompt())
      review->ShowRateWindow(level ? RatePlace::level : RatePlace::mainMenu);
  };
  h.hasRateWindow = [] { return GameManager::Parts().ReviewPrompt() != nullptr; };
  h.hasWindow = [](CanvasWins id) { return WinStorage::HasWindow(id); };
  h.canRestorePurchases = [] {
    GameManager* hub = GameManager::Find();
    IIAPController* iap = hub ? hub->IAPController() : nullptr;
    return iap && iap->CanRestorePurchases();
  };
  h.openWindow = [](CanvasWins id) {
    if (engine::GameObject* content = WinStorage::GetWindowByName(id))
      WindowsManager::instance().CreateWindow(content).Show();
  };
  h.openPrivacyUrl = [] {
    GameManager* hub = GameManager::Find();
    if (tg::GameStateTools* tools = hub ? hub->GameStateTools() : nullptr) tools->OpenPrivacyUrl();
  };
  h.restorePurchases = [] {
    GameManager* hub = GameManager::Find();
    if (IIAPController* iap = hub ? hub->IAPController() : nullptr) iap->RestorePurchasesForIOS();
  };
  h.reloadSettings = [](std::function<void(bool)> onDone) {
    SettingsController& settings = SettingsController::Current();
    // Set before Init, so that an update that completes at once is still reported.
    settings.onUpdateCompleted = [onDone](bool success) {
      if (onDone) onDone(success);
    };
    settings.Init();
  };
  h.turnWaiting = [](bool on) { WaitingPanel::instance().Turn(on, 5.f); };
  h.userId = [] { return ServiceSettings::GetUserGUID(); };
  h.openUrl = [](const std::string& url) { platform::CurrentDevice().urlOpener->OpenUrl(url); };
  return h;
}

std::string OptionsPanel::CurrentLanguageName() const {
  GameManager* hub = GameManager::Find();
  // Without a hub the language counts as Russian.
  return ToString(hub ? hub->GameLanguage() : GameLanguage::Russian);
}

void OptionsPanel::OnEnable() {
  currentGameLanguage = CurrentLanguageName();
  UpdateColorByCurrentLang();
  UpdateServiceButtons();
}

void OptionsPanel::UpdateServiceButtons() {
  // A function that is not set counts as a service that is not there.
  auto shown = [](const std::function<bool()>& available) { return available && available(); };
  if (rateButton) {
    int level = host.totalMaxLevel ? host.totalMaxLevel() : 0;
    int minLevel = host.rateButtonMinLevel ? host.rateButtonMinLevel() : ReviewSettings{}.rateButtonInOptionsMinLevel;
    // The minimum itself is enough: with a minimum of 5, level 5 shows the button and level 4
    // hides it, provided there is a rate window to open.
    rateButton->SetActive(level >= minLevel && shown(host.hasRateWindow));
  }
  auto hasWindow = [this](CanvasWins id) { return host.hasWindow && host.hasWindow(id); };
  if (changeNameButton) changeNameButton->SetActive(hasWindow(CanvasWins::changeNameWindow));
  if (loginWithButton) loginWithButton->SetActive(hasWindow(CanvasWins::loginWithWindow));
  if (restorePurchasesButton) restorePurchasesButton->SetActive(shown(host.canRestorePurchases));
}

void OptionsPanel::Show() {
  // A window or a service may have come since the panel was enabled.
  UpdateServiceButtons();
  // Only the first child is switched, so the panel's own object stays active.
  if (engine::GameObject* first = gameObject()->GetChild(0)) first->SetActive(true);
}

void OptionsPanel::Close() {
  if (engine::GameObject* first = gameObject()->GetChild(0)) first->SetActive(false);
}

// Any name other than these two leaves both buttons in the inactive colour.
void OptionsPanel::UpdateColorByCurrentLang() {
  if (rusButtonImage) rusButtonImage->color = currentGameLanguage == "Russian" ? currentColor : inactiveColor;
  if (engButtonImage) engButtonImage->color = currentGameLanguage == "English" ? currentColor : inactiveColor;
}

void OptionsPanel::ChooseLanguage(const std::string& language) {
  currentGameLanguage = language;
  UpdateColorByCurrentLang();
  // Compared with the hub's language, because the field already holds the new one. Pressing the
  // current language therefore logs no change.
  if (language != CurrentLanguageName()) {
    if (tg::Proxy* proxy = host.proxy ? host.proxy() : nullptr) proxy->ApplyLanguage(language);
    if (IAnalyticsController* a = host.analytics ? host.analytics() : nullptr)
      a->LogCustomEvent(AnalyticsEventName::changeLanguage);
  }
  // The documents of the (possibly new) language are fetched in every case, behind the waiting panel.
  if (!host.reloadSettings) return;
  // Turned on before the reload starts; if the callback came at once, the other order would leave
  // the panel waiting.
  if (host.turnWaiting) host.turnWaiting(true);
  // Captures a copy of the function rather than the panel, so the callback still works if the
  // panel is gone by then.
  host.reloadSettings([turnWaiting = host.turnWaiting](bool success) {
    engine::Log::Info(engine::Format("Обновление RemoteConfig: {0}", success));
    if (turnWaiting) turnWaiting(false);
  });
}

void OptionsPanel::RateUsButton() {
  if (IAnalyticsController* a = host.analytics ? host.analytics() : nullptr)
    a->LogCustomEvent(AnalyticsEventName::rateButton);
  OpenStoreForeRate();
}

void OptionsPanel::OpenStoreForeRate() {
  // False asks for the main menu variant of the rate window, not the level one.
  if (host.showRateWindow) host.showRateWindow(false);
}

// The user id goes into both subject and body. A subject "Help" with id 42 becomes Help%2842%29,
// and the line break after the id in the body becomes %0A. The address itself is not encoded.
std::string OptionsPanel::SupportMailLink() const {
  std::string id = host.userId ? host.userId() : std::string();
  return "mailto:" + Translate("supportMail") +
         "?subject=" + PercentEncode(Translate("mailSubject") + "(" + id + ")") +
         "&body=" + PercentEncode(id + "\n" + Translate("mailBody"));
}

void OptionsPanel::ReportButton() {
  if (host.openUrl) host.openUrl(SupportMailLink());
}

void OptionsPanel::ChangeNameButton() {
  if (host.openWindow) host.openWindow(CanvasWins::changeNameWindow);
}

void OptionsPanel::LoginWithButton() {
  if (host.openWindow) host.openWindow(CanvasWins::loginWithWindow);
}

void OptionsPanel::PrivacyPolicy() {
  if (host.openPrivacyUrl) host.openPrivacyUrl();
}

void OptionsPanel::RestorePurchases() {
  if (host.restorePurchases) host.restorePurchases();
}

}  // namespace tg
