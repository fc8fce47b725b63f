/*
 * Asks for an account and password, tries them at the Play Games platform layer and hands a status
 * to whoever opened the window. A failed try leaves the window open for another; success and
 * cancel both go through Answer, which closes it and calls onDone at most once. The template must
 * be registered before Show, which instantiates it by name.
 */
#include "accounts/play_games_sign_in_window.h"

#include "core/develop_mode.h"
#include "core/proxy.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/play_games.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

namespace pal = engine::palette;
using namespace ui_build;

void Build(engine::GameObject& root) {
  engine::GameObject* card = BuildWindowCard(&root, {900, 900});
  auto* window = root.AddComponent<PlayGamesSignInWindow>();
  window->scaledRoot = card;
  window->destroyAfterClose = true;
  Label("Title", card, "playGamesSignInTitle", 330, 56);
  window->accountField = BuildCardField(card, "Account", 170, {780, 110}, Translate("playGamesAccount"));
  window->passwordField = BuildCardField(card, "Password", 30, {780, 110}, Translate("playGamesPassword"));
  window->passwordField->masked = true;
  window->statusText = WrappedText(card, "Status", -80, 36, {780, 80});
  window->statusText->color = pal::coral;
  Button("SignInButton", card, "playGamesSignIn", -220, Call(window, &PlayGamesSignInWindow::SignInButton));
  // The corner button is bound to CancelButton, so closing that way still gives the opener a
  // "Canceled" answer.
  CornerCloseButton(window, card, "CancelButton", Call(window, &PlayGamesSignInWindow::CancelButton));
}

}  // namespace

bool PlayGamesSignInWindow::Show(std::function<void(const std::string&)> onDone) {
  if (!DevelopMode::IsDevelopMode()) return false;
  engine::GameObject* content = engine::Resources::Instantiate(kTemplate);
  auto* window = content ? content->GetComponent<PlayGamesSignInWindow>() : nullptr;
  if (!window) return false;
  // Stored before the window is shown, so no answer can come too early to be heard. The earlier
  // return for a missing template, like the one outside developer mode, drops onDone uncalled.
  window->onDone_ = std::move(onDone);
  WindowsManager::instance().CreateWindow(content).Show();
  if (window->accountField) window->accountField->ActivateInputField();
  return true;
}

void PlayGamesSignInWindow::SignInButton() {
  // One attempt runs at a time: presses are ignored until the pending status has cleared busy_.
  if (busy_ || !accountField || !passwordField) return;
  busy_ = true;
  if (statusText) statusText->SetText("");
  engine::Ref<PlayGamesSignInWindow> self(this);
  platform::PlayGames::Current().SignIn(accountField->text(), passwordField->text(),
                                        [self](const std::string& status) {
                                          PlayGamesSignInWindow* window = self.get();
                                          // Cancel stays possible during an attempt, so the window
                                          // may be gone when the status arrives.
                                          if (!window) return;
                                          window->busy_ = false;
                                          if (status == "Success") return window->Answer(status);
                                          // A wrong password may be typed again.
                                          if (window->statusText) {
                                            window->statusText->SetText(Translate("playGamesSignInFailed"));
                                          }
                                        });
}

void PlayGamesSignInWindow::CancelButton() {
  Answer("Canceled");
}

void PlayGamesSignInWindow::Answer(const std::string& status) {
  // The callback is moved to a local and the member cleared before Close, because the window
  // destroys itself after closing. A second Answer, such as a late success after a cancel, then
  // finds nothing to call.
  auto onDone = std::move(onDone_);
  onDone_ = nullptr;
  Close();
  if (onDone) onDone(status);
}

void RegisterPlayGamesSignInWindow() {
  engine::Resources::RegisterTemplate(PlayGamesSignInWindow::kTemplate, Build);
}

}  // namespace tg
