/*
 * Gives developers two on/off switches and a set of one-press account actions. The switches live
 * in MultiplayerSettings, not in the panel, so a press reads the stored value, writes its opposite
 * and redraws the captions from the settings. The account actions hold no state either: they pass
 * on to LoginController or the backend and have no effect when these are absent. Both components
 * sit on one card, built row by row at the end.
 */
#include "accounts/multiplayer_dev_panel.h"

#include "accounts/login_controller.h"
#include "core/canvas_wins.h"
#include "core/firebase_controller.h"
#include "core/multiplayer_settings.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "platform/backend_sdk.h"
#include "ui/ui_build.h"
#include "ui/win_basic.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

// OnEnable calls this too, and the template adds the panel before it assigns the two texts, so
// either may still be null here.
void MultiplayerDevPanel::UpdateButtonState() {
  if (backendButtonText)
    backendButtonText->SetText(engine::Format("Backend: {0}", MultiplayerSettings::IsTurnedDevBackend()));
  if (duelButtonText)
    duelButtonText->SetText(engine::Format("Real Duel: {0}", MultiplayerSettings::IsTurnedDevRealDuel()));
}

void MultiplayerDevPanel::SwitchBackendButton() {
  // With the switch at false, on becomes true, is stored and logged, and the caption is then read
  // back from the settings, so it shows what was really kept.
  const bool on = !MultiplayerSettings::IsTurnedDevBackend();
  MultiplayerSettings::TurnDevBackend(on);
  engine::Log::Info(engine::Format("SwitchDevBackend:{0}", on));
  UpdateButtonState();
}

void MultiplayerDevPanel::SwitchRealDuelButton() {
  const bool on = !MultiplayerSettings::IsTurnedDevRealDuel();
  MultiplayerSettings::TurnDevRealDuel(on);
  engine::Log::Info(engine::Format("SwitchDevRealDuel:{0}", on));
  UpdateButtonState();
}

void LoginDevWindow::FirebaseLogout() {
  engine::Log::Info("Firebase sign out");
  // Straight to the backend: the sign-in controller's logout listeners are not told.
  if (FirebaseController* firebase = FirebaseController::Instance(); firebase && firebase->Auth)
    firebase->Auth->SignOut();
}

void LoginDevWindow::GPGSLogout() {
  engine::Log::Info("GPGS logout");
  if (LoginController* login = LoginController::Instance()) login->LogoutGPGS();
}

void LoginDevWindow::GPGSLogin() {
  engine::Log::Info("GPGS login");
  // Only starts the sign-in. The outcome is not awaited here; LoginController tells a success
  // through OnLoginSuccess.
  if (LoginController* login = LoginController::Instance()) login->GPGSAuth();
}

void LoginDevWindow::FacebookLogin() {
  LoginController* login = LoginController::Instance();
  if (!login) return;
  // An active session is refused with an error and not signed out first, so a repeated login needs
  // FacebookLogout before it.
  if (login->IsLoginedFacebook()) return engine::Log::Error("Facebook already logined");
  login->FacebookAuth();
}

void LoginDevWindow::FacebookLogout() {
  if (LoginController* login = LoginController::Instance()) login->LogoutFacebook();
}

void LoginDevWindow::FacebookAuthAndLink() {
  if (LoginController* login = LoginController::Instance()) login->FacebookAuthAndLink();
}

void MultiplayerDevPanel::OpenBackendHarness() {
  // Looked up by name at the press, so without the window the panel still works and only this
  // button logs an error.
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::backendHarnessWindow);
  if (!content) return engine::Log::Error("No backend harness window in this build");
  WindowsManager::instance().CreateWindow(content).Show();
}

void RegisterMultiplayerDevWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/multiplayerDevWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    Win_Basic* window = nullptr;
    engine::GameObject* card = BuildDeveloperWindow(root, "", &window);
    auto* panel = card->AddComponent<MultiplayerDevPanel>();
    auto* login = card->AddComponent<LoginDevWindow>();
    // Developer texts, in the one language of the developers' logs.
    auto row = [&](const char* name, const std::string& caption, float y, std::function<void()> onClick) {
      engine::GameObject* button = Button(name, card, "", y, std::move(onClick));
      button->transform().SetSizeDelta({760, 130});
      // The caption's text is returned so that the two switches can keep it and rewrite it later;
      // the other rows ignore it.
      engine::Text* text = button->GetComponentInChildren<engine::Text>(true);
      text->SetText(caption);
      return text;
    };
    // Each later row lowers y in its own argument, so the order of the calls is the order on
    // screen: 560, 410, 260 and so on, down to -640 for the ninth. Rows 130 high and 150 apart
    // keep a gap of 20, and a row inserted in between moves those after it down.
    float y = 560;
    constexpr float kStep = 150;
    panel->backendButtonText =
        row("SwitchBackendButton", "", y, Call(panel, &MultiplayerDevPanel::SwitchBackendButton));
    panel->duelButtonText =
        row("SwitchRealDuelButton", "", y -= kStep, Call(panel, &MultiplayerDevPanel::SwitchRealDuelButton));
    row("FirebaseLogout", "Firebase logout", y -= kStep, Call(login, &LoginDevWindow::FirebaseLogout));
    row("GPGSLogin", "GPGS login", y -= kStep, Call(login, &LoginDevWindow::GPGSLogin));
    row("GPGSLogout", "GPGS logout", y -= kStep, Call(login, &LoginDevWindow::GPGSLogout));
    row("FacebookLogin", "Facebook login", y -= kStep, Call(login, &LoginDevWindow::FacebookLogin));
    row("FacebookLogout", "Facebook logout", y -= kStep, Call(login, &LoginDevWindow::FacebookLogout));
    row("FacebookAuthAndLink", "Facebook link", y -= kStep,
        Call(login, &LoginDevWindow::FacebookAuthAndLink));
    row("OpenBackendHarness", "Match backend test", y -= kStep,
        Call(panel, &MultiplayerDevPanel::OpenBackendHarness));
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
