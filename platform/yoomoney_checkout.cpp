/*
 * Asks for a card payment in a window drawn over the game and hands the answer to the caller's
 * callbacks. Tokenize builds the token, then either lets the environment answer or puts up a
 * window whose buttons answer; both ways end in the same closure. The shared flag open_ ties them
 * together: each screen has its own, and once it is false a late answer does nothing.
 * CurrentYoomoneyCheckout gives the instance of the engine context.
 */
#include "platform/yoomoney_checkout.h"

#include <cstdlib>
#include <utility>

#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/guid.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "platform/device.h"
#include "platform/localization.h"
#include "platform/standin_sheet.h"

namespace platform {
namespace {

constexpr int kSortingOrder = 30000;  // above the game's windows and the banner

std::string Term(const char* key, const char* fallback) {
  // Without a translation for the key the English fallback is shown.
  return Localization::Current().GetTranslation(key).value_or(fallback);
}

struct Slot {
  std::unique_ptr<IYoomoneyCheckout> checkout;
};

}  // namespace

// The window goes with the scene objects at the context's end; only its answers are stopped here.
DesktopYoomoneyCheckout::~DesktopYoomoneyCheckout() {
  // Answers hold this and test the flag first, so clearing it keeps them off a destroyed object.
  if (open_) *open_ = false;
}

void DesktopYoomoneyCheckout::Close() {
  if (open_) *open_ = false;
  // Drops only this object's share; closures still waiting hold theirs and read false.
  open_.reset();
  if (window_) engine::Destroy(window_);
  window_ = nullptr;
}

void DesktopYoomoneyCheckout::Tokenize(const YoomoneyTokenizeArgs& args, TokenFn onToken, CancelFn onCancel) {
  // A second screen over an open one cancels the first, as the SDK's single activity would.
  if (open_) {
    Close();
  }
  // No card is read: the token is made up from a new GUID.
  std::string token = "tok_" + engine::NewGuid() + ",bank_card," + args.itemId + "," + args.currency;
  auto open = std::make_shared<bool>(true);
  open_ = open;
  // The flag is cleared before the callback, so a second press answers nothing, and Close comes
  // first so that a callback may call Tokenize again.
  auto answer = [this, open, token, itemId = args.itemId, onToken, onCancel](bool pay) {
    if (!*open) return;
    *open = false;
    Close();
    if (pay) {
      if (onToken) onToken(token);
    } else if (onCancel) {
      onCancel(itemId);
    }
  };
  const char* mode = std::getenv("TG_YOOMONEY_CHECKOUT");
  // Other values of the variable are ignored and the window opens.
  if (mode && (std::string(mode) == "pay" || std::string(mode) == "cancel")) {
    bool pay = std::string(mode) == "pay";
    engine::Tween::DelayedCall(
        0, [answer, pay] { answer(pay); }, /*unscaled=*/true);
    return;
  }
  namespace sheet = standin_sheet;
  window_ = sheet::Screen("YoomoneyCheckout", kSortingOrder);
  engine::GameObject* card =
      sheet::Box("Sheet", window_, {0, -560}, {1000, 760}, "card:0.08", engine::Color::white());
  sheet::Label(card,
               args.sandbox ? Term("yoomoneyCheckoutSandbox", "Test payment")
                            : Term("yoomoneyCheckoutTitle", "Card payment"),
               40, engine::Color{0.35f, 0.38f, 0.42f, 1}, {0, 310}, {900, 60});
  sheet::Label(card, args.itemName, 60, engine::Color{0.1f, 0.12f, 0.16f, 1}, {0, 220}, {900, 90});
  sheet::Label(card, engine::Format("{0} {1}", args.price, args.currency), 72,
               engine::Color{0.05f, 0.45f, 0.3f, 1}, {0, 120}, {900, 100});
  sheet::Button("Pay", card, Term("yoomoneyCheckoutPay", "Pay"), engine::Color{0.05f, 0.55f, 0.35f, 1},
                {0, -60}, [answer] { answer(true); });
  sheet::Button("Cancel", card, Term("yoomoneyCheckoutCancel", "Cancel"),
                engine::Color{0.45f, 0.48f, 0.52f, 1}, {0, -220}, [answer] { answer(false); });
}

void DesktopYoomoneyCheckout::OpenWebView(const std::string& confirmUrl) {
  engine::Log::Info("Yoomoney: confirmation page opened");
  CurrentDevice().urlOpener->OpenUrl(confirmUrl);
}

IYoomoneyCheckout& CurrentYoomoneyCheckout() {
  Slot& slot = engine::PerContext<Slot>();
  // Created on first use, also after SetYoomoneyCheckout was given a null pointer.
  if (!slot.checkout) slot.checkout = std::make_unique<DesktopYoomoneyCheckout>();
  return *slot.checkout;
}

void SetYoomoneyCheckout(std::unique_ptr<IYoomoneyCheckout> checkout) {
  engine::PerContext<Slot>().checkout = std::move(checkout);
}

}  // namespace platform
