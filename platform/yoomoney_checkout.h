// The Yoomoney mobile SDK's stand-in: the card tokenization screen and the bank's confirmation web view
// (on a phone they are the SDK's own activities, which answer through engine messages).
//
// On the desktop the tokenization screen is a small window over the game that shows the item and its
// price with Pay and Cancel: Pay answers a token "<token>,bank_card,<item id>,<currency>", Cancel (or a
// second screen opened over the first) answers the item id as cancelled. The environment
// TG_YOOMONEY_CHECKOUT=pay or =cancel answers so in the next frame without a window (headless scripts).
// The web view opens the confirmation address in the desktop's browser. Tests install a double.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace platform {

struct YoomoneyTokenizeArgs {
  std::string clientApplicationKey;
  std::string shopId;
  std::string authClientId;
  std::string itemId;
  std::string itemName;
  std::string itemDescription;
  float price = 0;
  std::string currency;
  std::string returnUrl;
  bool sandbox = false;
};

class IYoomoneyCheckout {
 public:
  using TokenFn = std::function<void(const std::string& data)>;
  using CancelFn = std::function<void(const std::string& itemId)>;
  virtual ~IYoomoneyCheckout() = default;
  // Answers later, on the main thread, with exactly one of the two.
  virtual void Tokenize(const YoomoneyTokenizeArgs& args, TokenFn onToken, CancelFn onCancel) = 0;
  virtual void OpenWebView(const std::string& confirmUrl) = 0;
};

class DesktopYoomoneyCheckout final : public IYoomoneyCheckout {
 public:
  ~DesktopYoomoneyCheckout() override;
  void Tokenize(const YoomoneyTokenizeArgs& args, TokenFn onToken, CancelFn onCancel) override;
  void OpenWebView(const std::string& confirmUrl) override;

 private:
  void Close();
  engine::GameObject* window_ = nullptr;
  std::shared_ptr<bool> open_;
};

// The checkout of the current engine context: the desktop one unless a test has set another.
IYoomoneyCheckout& CurrentYoomoneyCheckout();
void SetYoomoneyCheckout(std::unique_ptr<IYoomoneyCheckout> checkout);

}  // namespace platform
