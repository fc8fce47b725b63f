// The privacy window "gdprPanel": first the age gate, then the consent panel, whose text follows the
// age given, with a settings sub-panel of the three consents. Its accept button "AcceptButton" stores
// the answer and closes the window.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Toggle;
}  // namespace engine

namespace tg {

class AgeGate_CanvasWindow;

class Win_GDPRPanel final : public engine::Component {
 public:
  static constexpr int kChildAge = 13;

  void Start() override;

  void AcceptButton();
  void SettingsButton();
  void CloseSettingsButton();
  void PrivacyPolicy();
  void Terms();
  // After the age gate: the consent panel with the text for that age.
  void ShowConsent(int age);

  // Scene values.
  engine::GameObject* root = nullptr;
  engine::GameObject* mainPanel = nullptr;
  engine::GameObject* settingsPanel = nullptr;
  engine::Toggle* allowPersonalAd = nullptr;
  engine::Toggle* allowCollectUserAnalytics = nullptr;
  engine::Toggle* allowPushNotifications = nullptr;
  engine::GameObject* above13Text = nullptr;
  engine::GameObject* under13Text = nullptr;
  engine::GameObject* settingsButton = nullptr;
  AgeGate_CanvasWindow* ageGate = nullptr;
  float scaleFactor = 1.1f;
};

// Registers the window template "Windows/Wins/gdprPanel".
void RegisterGdprPanel();
// What the accept button does: the answer is stored, then the window closes.
void AcceptGdpr();

}  // namespace tg
