#include "platform/yoomoney_checkout.h"

#include <cstdlib>
#include <utility>

#include "engine/art/palette.h"
#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/guid.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/device.h"
#include "platform/localization.h"

namespace platform {
namespace {

constexpr int kSortingOrder = 30000;  // above the game's windows and the banner

std::string Term(const char* key, const char* fallback) {
  return Localization::Current().GetTranslation(key).value_or(fallback);
}

struct Slot {
  std::unique_ptr<IYoomoneyCheckout> checkout;
};

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector2 min,
                          engine::Vector2 max) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetAnchors(min, max);
  go->transform().SetSizeDelta({0, 0});
  go->transform().SetAnchoredPosition({0, 0});
  return go;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                    const std::string& text, int size) {
  engine::GameObject* go = Child(name, parent, min, max);
  auto* t = go->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  t->color = engine::palette::pearl;
  t->raycastTarget = false;
  return t;
}

engine::Button* ButtonAt(engine::GameObject* parent, const char* name, engine::Vector2 min,
                         engine::Vector2 max, const std::string& text, engine::Color color) {
  engine::GameObject* go = Child(name, parent, min, max);
  auto* image = go->AddComponent<engine::Image>();
  image->sprite = "white";
  image->color = color;
  auto* button = go->AddComponent<engine::Button>();
  Label(go, "Text", {0, 0}, {1, 1}, text, 48);
  return button;
}

}  // namespace

// The window goes with the scene objects at the context's end; only its answers are stopped here.
DesktopYoomoneyCheckout::~DesktopYoomoneyCheckout() {
  if (open_) *open_ = false;
}

void DesktopYoomoneyCheckout::Close() {
  if (open_) *open_ = false;
  open_.reset();
  if (window_) engine::Destroy(window_);
  window_ = nullptr;
}

void DesktopYoomoneyCheckout::Tokenize(const YoomoneyTokenizeArgs& args, TokenFn onToken, CancelFn onCancel) {
  // A second screen over an open one cancels the first, as the SDK's single activity would.
  if (open_) {
    Close();
  }
  std::string token = "tok_" + engine::NewGuid() + ",bank_card," + args.itemId + "," + args.currency;
  auto open = std::make_shared<bool>(true);
  open_ = open;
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
  if (mode && (std::string(mode) == "pay" || std::string(mode) == "cancel")) {
    bool pay = std::string(mode) == "pay";
    engine::Tween::DelayedCall(
        0, [answer, pay] { answer(pay); }, /*unscaled=*/true);
    return;
  }
  namespace pal = engine::palette;
  window_ = engine::GameObject::Create("YoomoneyCheckout");
  auto* canvas = window_->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  engine::GameObject* shade = Child("Shade", window_, {0, 0}, {1, 1});
  auto* shadeImage = shade->AddComponent<engine::Image>();
  shadeImage->sprite = "white";
  shadeImage->color = engine::Color{0, 0, 0, 0.6f};
  engine::GameObject* panel = Child("Panel", window_, {0.1f, 0.3f}, {0.9f, 0.7f});
  auto* back = panel->AddComponent<engine::Image>();
  back->sprite = "gradient:#0E4D5C:#0B1F3A";
  back->color = engine::Color::white();
  Label(panel, "Title", {0, 0.75f}, {1, 0.95f},
        args.sandbox ? Term("yoomoneyCheckoutSandbox", "Test payment")
                     : Term("yoomoneyCheckoutTitle", "Card payment"),
        56);
  Label(panel, "Item", {0, 0.55f}, {1, 0.75f}, args.itemName, 48);
  Label(panel, "Price", {0, 0.35f}, {1, 0.55f}, engine::Format("{0} {1}", args.price, args.currency), 64);
  ButtonAt(panel, "Pay", {0.08f, 0.06f}, {0.46f, 0.28f}, Term("yoomoneyCheckoutPay", "Pay"), pal::gold)
      ->onClick.Add([answer] { answer(true); });
  ButtonAt(panel, "Cancel", {0.54f, 0.06f}, {0.92f, 0.28f}, Term("yoomoneyCheckoutCancel", "Cancel"),
           engine::Color{0.4f, 0.4f, 0.45f, 1})
      ->onClick.Add([answer] { answer(false); });
  engine::DontDestroyOnLoad(window_);
}

void DesktopYoomoneyCheckout::OpenWebView(const std::string& confirmUrl) {
  engine::Log::Info("Yoomoney: confirmation page opened");
  CurrentDevice().urlOpener->OpenUrl(confirmUrl);
}

IYoomoneyCheckout& CurrentYoomoneyCheckout() {
  Slot& slot = engine::PerContext<Slot>();
  if (!slot.checkout) slot.checkout = std::make_unique<DesktopYoomoneyCheckout>();
  return *slot.checkout;
}

void SetYoomoneyCheckout(std::unique_ptr<IYoomoneyCheckout> checkout) {
  engine::PerContext<Slot>().checkout = std::move(checkout);
}

}  // namespace platform
