/*
 * Shows a page for an account and password and turns it into one of two callbacks: submit with the
 * typed text, or cancel. OpenProviderSignIn sets the title and the callbacks before the page is
 * shown, and either button clears both callbacks first, so a page answers at most once.
 * ServeFacebookLoginPage connects the page to the Facebook login layer and has to run before a
 * login is requested there.
 */
#include "accounts/provider_sign_in_window.h"

#include "core/canvas_wins.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/facebook_login.h"
#include "ui/ui_build.h"
#include "ui/waiting_panel.h"
#include "ui/win_storage.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using namespace ui_build;

}  // namespace

void ProviderSignInWindow::Show(Action onComplete) {
  Win_Basic::Show(std::move(onComplete));
  if (accountField) accountField->ActivateInputField();
}

void ProviderSignInWindow::SignInButton() {
  // Texts and callback are taken into locals before Close, because the window destroys itself
  // after closing. Clearing onCancel keeps a submitted page from also reporting a cancel.
  const std::string account = accountField ? accountField->text() : "";
  const std::string password = passwordField ? passwordField->text() : "";
  auto submit = std::move(onSubmit);
  onSubmit = nullptr;
  onCancel = nullptr;
  Close();
  // The provider's answer takes a round trip; the page that waited for it is gone.
  WaitingPanel::instance().Turn(true, 5.f);
  // Runs after the panel is turned on, so a submit that finishes at once and turns the panel off
  // has the last word.
  if (submit) submit(account, password);
}

void ProviderSignInWindow::CloseButton() {
  auto cancel = std::move(onCancel);
  onSubmit = nullptr;
  onCancel = nullptr;
  // The base version does the closing. The cancel handler runs after it from the local, so it does
  // not depend on the window still being there.
  Win_Basic::CloseButton();
  if (cancel) cancel();
}

void OpenProviderSignIn(const std::string& title,
                        std::function<void(const std::string&, const std::string&)> onSubmit,
                        std::function<void()> onCancel) {
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::providerSignInWindow);
  auto* window = content ? content->GetComponent<ProviderSignInWindow>() : nullptr;
  if (!window) {
    // Without a page nobody could answer, so this counts as a cancel and the caller is not left
    // waiting.
    if (onCancel) onCancel();
    return;
  }
  if (window->titleText) window->titleText->SetText(title);
  window->onSubmit = std::move(onSubmit);
  window->onCancel = std::move(onCancel);
  WindowsManager::instance().CreateWindow(content).Show();
}

void ServeFacebookLoginPage() {
  // Assigning replaces an earlier handler. The callbacks inside capture nothing and look up
  // Current() when they run.
  platform::FacebookLogin::Current().onLoginRequested = [] {
    OpenProviderSignIn(
        "Facebook",
        [](const std::string& account, const std::string& password) {
          platform::FacebookLogin::Current().CompleteLogin(account, password);
        },
        [] { platform::FacebookLogin::Current().CancelLogin(); });
  };
}

void RegisterProviderSignInWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/providerSignInWindow", [](engine::GameObject& root) {
    engine::GameObject* card = BuildWindowCard(&root, {900, 900});
    auto* window = root.AddComponent<ProviderSignInWindow>();
    window->scaledRoot = card;
    window->destroyAfterClose = true;
    window->titleText = Label("Title", card, "", 340, 64);
    engine::Text* hint = WriteKey(Place("Hint", card, {0.5f, 0.5f}, {0, 200}, {760, 140}),
                                  "providerSignInHint", 36, pal::pearl, false);
    hint->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    Fit(hint, 22);
    window->accountField =
        BuildCardField(card, "AccountField", 40, {740, 120}, Translate("accountPlaceholder"));
    window->passwordField =
        BuildCardField(card, "PasswordField", -110, {740, 120}, Translate("passwordPlaceholder"));
    window->passwordField->masked = true;
    Button("SignInButton", card, "providerSignIn", -300, Call(window, &ProviderSignInWindow::SignInButton));
    CornerCloseButton(window, card, "CloseButton");
  });
}

}  // namespace tg
