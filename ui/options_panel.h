// The options panel of the main menu: language buttons and service buttons. What it reaches of other
// services goes through Host, which the hub fills by default, so the panel also works without one.
#pragma once

#include <functional>
#include <string>

#include "core/canvas_wins.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace tg {

class Proxy;
class IAnalyticsController;

class OptionsPanel final : public engine::Component {
 public:
  struct Host {
    std::function<tg::Proxy*()> proxy;
    std::function<IAnalyticsController*()> analytics;
    std::function<int()> totalMaxLevel;
    std::function<int()> rateButtonMinLevel;
    std::function<void(bool level)> showRateWindow;
    std::function<void(CanvasWins)> openWindow;
    std::function<void()> openPrivacyUrl;
    std::function<void()> restorePurchases;
    // Fetches the settings documents again; the callback gets the success flag.
    std::function<void(std::function<void(bool)>)> reloadSettings;
    // The waiting panel on (with a 5 s time-out) or off.
    std::function<void(bool)> turnWaiting;
    // Whether a button has anything behind it yet: the rate dialog, a window, the restore of purchases.
    std::function<bool()> hasRateWindow;
    std::function<bool(CanvasWins)> hasWindow;
    std::function<bool()> canRestorePurchases;
    std::function<std::string()> userId;
    std::function<void(const std::string&)> openUrl;
  };
  // The hub's services, the window layer and the device.
  static Host HubHost();

  void OnEnable() override;

  // Shows the first child with only the buttons that lead somewhere.
  void Show();
  void Close();
  void ChooseLanguage(const std::string& language);
  void RateUsButton();
  void OpenStoreForeRate();
  void ReportButton();
  void ChangeNameButton();
  void LoginWithButton();
  void PrivacyPolicy();
  void RestorePurchases();

  // The support mail link (subject and body percent-encoded, so the link stays one valid URL).
  std::string SupportMailLink() const;

  // Scene values.
  engine::Color currentColor{1, 0.8f, 0.2f, 1};
  engine::Color inactiveColor{1, 1, 1, 1};
  engine::Image* rusButtonImage = nullptr;
  engine::Image* engButtonImage = nullptr;
  engine::GameObject* rateButton = nullptr;
  // Hidden while their window or service is missing.
  engine::GameObject* changeNameButton = nullptr;
  engine::GameObject* loginWithButton = nullptr;
  engine::GameObject* restorePurchasesButton = nullptr;
  std::string iOSAppId;
  std::string currentGameLanguage;

  Host host = HubHost();

 private:
  void UpdateColorByCurrentLang();
  void UpdateServiceButtons();
  std::string CurrentLanguageName() const;
};

}  // namespace tg
