// The desktop's Play Games sign-in interface (developer mode only): an account and its password at the
// backend's identity stand-in. Its answer is a Play Games status: "Success", "Canceled", or the failure.
#pragma once

#include <functional>
#include <string>

#include "ui/win_basic.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace tg {

class PlayGamesSignInWindow final : public Win_Basic {
 public:
  static constexpr const char* kTemplate = "Windows/Wins/playGamesSignInWindow";

  engine::InputField* accountField = nullptr;
  engine::InputField* passwordField = nullptr;
  engine::Text* statusText = nullptr;

  // Opens the window; false (nothing shown, onDone never called) outside developer mode.
  static bool Show(std::function<void(const std::string& status)> onDone);
  void SignInButton();
  void CancelButton();

 private:
  void Answer(const std::string& status);

  std::function<void(const std::string&)> onDone_;
  bool busy_ = false;
};

void RegisterPlayGamesSignInWindow();

}  // namespace tg
