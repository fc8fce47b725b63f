// The desktop's page of a provider sign-in (providerSignInWindow): the identity stand-in of our backend
// takes an account name and a password where a phone shows the provider's own login.
#pragma once

#include <functional>
#include <string>

#include "ui/win_basic.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace tg {

class ProviderSignInWindow final : public Win_Basic {
 public:
  engine::Text* titleText = nullptr;
  engine::InputField* accountField = nullptr;
  engine::InputField* passwordField = nullptr;
  std::function<void(const std::string& account, const std::string& password)> onSubmit;
  std::function<void()> onCancel;

  void Show(Action onComplete) override;
  void SignInButton();
  void CloseButton() override;
};

// Opens the page for `title`; `onSubmit` hears what was typed, `onCancel` a close without it.
void OpenProviderSignIn(const std::string& title,
                        std::function<void(const std::string&, const std::string&)> onSubmit,
                        std::function<void()> onCancel);
// The Facebook SDK's login asks this page.
void ServeFacebookLoginPage();
void RegisterProviderSignInWindow();

}  // namespace tg
