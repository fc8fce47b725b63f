/*
 * Lets the player sign in to a provider or log out of it with one button each, depending on the
 * session found at the moment of the press. A sign-in goes to the provider's component, whose
 * answer comes back through OnSignInResult. The window keeps no login state: Refresh reads it anew
 * from LoginController and the backend before a showing and after a logout or an answer. The
 * template at the end fills the pointers that Refresh writes to.
 */
#include "accounts/login_with_window.h"

#include "accounts/facebook_login_controller.h"
#include "accounts/google_play_games_controller.h"
#include "core/analytics_controller.h"
#include "core/firebase_controller.h"
#include "core/game_manager.h"
#include "core/proxy.h"
#include "core/service_settings.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "platform/backend_sdk.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/waiting_panel.h"
#include "ui/window_card.h"

namespace tg {

namespace {

namespace pal = engine::palette;

// While the backend is not connected the window counts its user as absent.
bool HasBackendUser() {
  // Both pointers are tested before currentUser() is asked, so a missing controller or Auth leads
  // the buttons to the plain sign-in.
  FirebaseController* firebase = FirebaseController::Instance();
  return firebase && firebase->Auth && firebase->Auth->currentUser().has_value();
}

void SendEvent(AnalyticsEventName name) {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->LogCustomEvent(name);
}

}  // namespace

void LoginWithWindow::Show(Action onComplete) {
  Refresh();
  Win_Basic::Show(std::move(onComplete));
}

void LoginWithWindow::Refresh() {
  LoginController* login = LoginController::Instance();
  const bool facebook = login && login->IsLoginedFacebook();
  const bool gpgs = login && login->IsLoginedGPGS();
  if (statusText)
    statusText->SetText(
        engine::Format("Status:\nFirebase user: {0}\nFacebook login:{1}\nPlay Games login:{2}\n",
                       HasBackendUser(), facebook, gpgs));
  // The settings decide which buttons are shown, whatever the sessions are: a provider switched
  // off there is hidden even while its session is active.
  const ServiceSettings settings = ServiceSettings::GetSettings();
  if (facebookButton) facebookButton->SetActive(settings.facebookLogin);
  if (gpgsButton) gpgsButton->SetActive(settings.gpgsLogin);
  if (facebookCaption) facebookCaption->SetText(Translate(facebook ? "logoutFacebook" : "loginFacebook"));
  if (gpgsCaption) gpgsCaption->SetText(Translate(gpgs ? "logoutGPGS" : "loginGPGS"));
}

void LoginWithWindow::FacebookButton() {
  // Sent before any check, so it counts presses: a logout, or a press that finds no controller,
  // goes under the same name.
  SendEvent(AnalyticsEventName::loginFacebook);
  LoginController* login = LoginController::Instance();
  if (!login) return;
  if (login->IsLoginedFacebook()) {
    login->LogoutFacebook();
    Refresh();
    return;
  }
  FacebookLoginController* facebook = FacebookLoginController::Find();
  if (!facebook) return;
  // The answer may arrive after the window is destroyed. The Ref then yields null and the answer
  // is dropped instead of reaching a dead object.
  auto onResult = [self = engine::Ref<LoginWithWindow>(this)](bool ok) {
    if (LoginWithWindow* w = self.get()) w->OnSignInResult(LoginProvider::facebook, ok);
  };
  // An anonymous user from the start-up counts as a user too, so the provider is then asked to
  // link to it. Auth is left for when there is no user.
  if (HasBackendUser()) {
    facebook->AuthAndLink(onResult);
  } else {
    facebook->Auth(onResult);
  }
}

void LoginWithWindow::GPGSButton() {
  SendEvent(AnalyticsEventName::loginGPGS);
  LoginController* login = LoginController::Instance();
  if (!login) return;
  if (login->IsLoginedGPGS()) {
    login->LogoutGPGS();
    Refresh();
    return;
  }
  FirebaseController* firebase = FirebaseController::Instance();
  // The Play Games component is expected on the FirebaseController's own game object; without it
  // the press ends here.
  auto* games = firebase ? firebase->gameObject()->GetComponent<GooglePlayGamesController>() : nullptr;
  if (!games) return;
  engine::Log::Info("GPGS init");
  games->Init();
  auto onResult = [self = engine::Ref<LoginWithWindow>(this)](bool ok) {
    if (LoginWithWindow* w = self.get()) w->OnSignInResult(LoginProvider::googlePlayGames, ok);
  };
  if (HasBackendUser()) {
    games->AuthAndLink(onResult);
  } else {
    games->Auth(onResult);
  }
}

// Both providers' sign-ins end here. Only a success stores the provider, but the waiting panel is
// taken down and the window closed after a failure too.
void LoginWithWindow::OnSignInResult(LoginProvider provider, bool ok) {
  if (ok) {
    if (LoginController* login = LoginController::Instance()) login->StoreLoginProvider(provider);
  }
  WaitingPanel::instance().Turn(false);
  Refresh();
  Close();
}

void RegisterLoginWithWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/loginWithWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    engine::GameObject* card = BuildWindowCard(&root, {900, 1000});
    auto* window = root.AddComponent<LoginWithWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    Label("Title", card, "loginWith", 400, 64);
    engine::Text* status = WrappedText(card, "StatusText", 170, 40, {760, 260});
    status->SetAlignment(engine::TextAnchor::MiddleLeft);
    window->statusText = status;
    auto providerButton = [&](const char* name, float y, void (LoginWithWindow::*handler)()) {
      // The caption is empty because its wording depends on the session; Refresh sets it before
      // the window is shown.
      engine::GameObject* button = Button(name, card, "", y, Call(window, handler));
      button->transform().SetSizeDelta({760, 150});
      return button;
    };
    window->facebookButton = providerButton("FacebookButton", -110, &LoginWithWindow::FacebookButton);
    window->gpgsButton = providerButton("GPGSButton", -300, &LoginWithWindow::GPGSButton);
    window->facebookCaption = window->facebookButton->GetComponentInChildren<engine::Text>(true);
    window->gpgsCaption = window->gpgsButton->GetComponentInChildren<engine::Text>(true);
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
