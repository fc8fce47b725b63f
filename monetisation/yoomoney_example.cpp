#include "monetisation/yoomoney_example.h"

#include <cstdlib>

#include "core/develop_mode.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "core/scene_names.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "monetisation/web_payments.h"
#include "ui/localized_text.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

constexpr const char* kCurrency = "RUB";
constexpr float kFirstButtonY = 420;
constexpr float kButtonStep = 190;
constexpr double kToastSeconds = 2;

bool SandboxOn() {
  if (Yoomoney::YoomoneyCore* core = Yoomoney::YoomoneyCore::Instance()) return core->sandbox;
  return WebPayments::Option(OptionName::YoomoneySandbox);
}

}  // namespace

bool YoomoneyExample::Allowed() {
  return DevelopMode::IsDevelopMode() && SandboxOn();
}

void YoomoneyExample::Start() {
  if (!Allowed()) {
    engine::Log::Warning("YoomoneyExample: developer mode and the sandbox only");
    if (requestItemsButton) requestItemsButton->SetActive(false);
    ShowNotice("paymentTestSandboxOnly");
    return;
  }
  // Until the provider has started the client (only when the payment server is configured).
  if (requestItemsButton) requestItemsButton->SetActive(false);
  ShowNotice("paymentTestWaiting");
  StartRoutine(WaitForClient());
}

void YoomoneyExample::ShowNotice(const std::string& key) {
  if (!notice) return;
  if (auto* localized = notice->GetComponent<LocalizedText>()) localized->SetKey(key);
  notice->gameObject()->SetActive(!key.empty());
}

engine::Routine YoomoneyExample::WaitForClient() {
  while (!Yoomoney::YoomoneyCore::Instance()) {
    engine::WaitAwaiter second = engine::RealSeconds(1);
    co_await second;
  }
  if (!Allowed()) co_return;  // the sandbox was turned off meanwhile
  ShowNotice("");
  if (requestItemsButton) requestItemsButton->SetActive(true);
  engine::Ref<YoomoneyExample> self(this);
  Yoomoney::YoomoneyCore::Instance()->GetInventory(
      Yoomoney::YoomoneyCore::GetDeviceId(),
      [self](const std::vector<Yoomoney::InventoryItemData>& list) {
        if (YoomoneyExample* s = self.get()) s->onSuccesGetInventory(list);
      },
      [self](const std::string& error) {
        if (YoomoneyExample* s = self.get()) s->OnErrorGetInventory(error);
      });
}

void YoomoneyExample::RequestItems() {
  Yoomoney::YoomoneyCore* core = Yoomoney::YoomoneyCore::Instance();
  if (!Allowed() || !core) return;
  if (requestItemsButton) requestItemsButton->SetActive(false);
  engine::Ref<YoomoneyExample> self(this);
  core->GetShopItems(
      kCurrency,
      [self](const std::vector<Yoomoney::ShopItemData>& list) {
        if (YoomoneyExample* s = self.get()) s->onSuccesGetShopItems(list);
      },
      [self](const std::string& error) {
        if (YoomoneyExample* s = self.get()) s->OnErrorGetShopItems(error);
      });
}

void YoomoneyExample::onSuccesGetShopItems(const std::vector<Yoomoney::ShopItemData>& list) {
  std::string text = "Yoomoney GetShopItems SUCCESS\n";
  for (const auto& item : list) {
    MakeButton(item.name + ": " + item.price, item.item_id, item.name, item.description,
               static_cast<float>(std::strtod(item.price.c_str(), nullptr)));
    text += "Yoomoney ITEM_ID: " + item.item_id + " | NAME: " + item.name +
            " | DESCRIPTION: " + item.description + " | PRICE: " + item.price + "\n";
  }
  engine::Log::Info(text);
  ShowToastMessage("Yoomoney GetShopItems SUCCESS");
}

void YoomoneyExample::OnErrorGetShopItems(const std::string& error) {
  engine::Log::Info("Yoomoney GetShopItems Error While Sending: " + error);
  if (requestItemsButton) requestItemsButton->SetActive(true);
  ShowToastMessage("Yoomoney GetShopItems ERROR");
}

void YoomoneyExample::MakeButton(const std::string& text, const std::string& itemId, const std::string& name,
                                 const std::string& description, float price) {
  if (!buttonsPanel) return;
  engine::Ref<YoomoneyExample> self(this);
  auto buy = [self, itemId, name, description, price] {
    YoomoneyExample* s = self.get();
    Yoomoney::YoomoneyCore* core = Yoomoney::YoomoneyCore::Instance();
    if (!s || !core || !Allowed()) return;
    core->PurchaseItem(
        Yoomoney::YoomoneyCore::GetDeviceId(), itemId, name, description, kCurrency,
        [self](const std::string& item, const std::string& payment) {
          if (YoomoneyExample* e = self.get()) e->OnSuccesPurchaseItem(item, payment);
        },
        [self](const std::string& item, const std::string& error) {
          if (YoomoneyExample* e = self.get()) e->OnErrorPurchaseItem(item, error);
        },
        price, {}, 0, "");
  };
  engine::GameObject* button = ui_build::Button(
      "Item_" + itemId, buttonsPanel, "", kFirstButtonY - kButtonStep * static_cast<float>(buttons_), buy);
  button->transform().SetSizeDelta({900, 160});
  if (auto* caption = button->GetComponentInChildren<engine::Text>()) caption->SetText(text);
  ++buttons_;
}

void YoomoneyExample::OnSuccesPurchaseItem(const std::string& itemId, const std::string& paymentId) {
  engine::Log::Info("Yoomoney payment status: SUCCESS | ITEM_ID = " + itemId);
  ShowToastMessage("Yoomoney PurchaseItem SUCCESS");
  Consume(paymentId, itemId);
}

void YoomoneyExample::OnErrorPurchaseItem(const std::string& itemId, const std::string& error) {
  engine::Log::Info("Yoomoney ITEM_ID = " + itemId + " | ERROR = " + error);
  ShowToastMessage("Yoomoney PurchaseItem ERROR");
}

void YoomoneyExample::onSuccesGetInventory(const std::vector<Yoomoney::InventoryItemData>& list) {
  std::string text = "Yoomoney GetInventory SUCCESS\n";
  for (const auto& entry : list) {
    text += "Yoomoney Inventory Item = " + entry.payment_id + " | " + entry.item_id + " | " + entry.status +
            " | " + entry.created_utc + "\n";
    if (entry.status == "SUCCESS") Consume(entry.payment_id, entry.item_id);
  }
  engine::Log::Info(text);
  ShowToastMessage("Yoomoney GetInventory SUCCESS");
}

void YoomoneyExample::OnErrorGetInventory(const std::string& error) {
  engine::Log::Info("Yoomoney GetInventory Error While Sending: " + error);
  ShowToastMessage("Yoomoney GetInventory ERROR");
}

void YoomoneyExample::Consume(const std::string& paymentId, const std::string& itemId) {
  Yoomoney::YoomoneyCore* core = Yoomoney::YoomoneyCore::Instance();
  if (!core || !Allowed()) return;
  engine::Ref<YoomoneyExample> self(this);
  core->ConsumeItem(
      Yoomoney::YoomoneyCore::GetDeviceId(), paymentId, itemId,
      [self](const std::string& item) {
        if (YoomoneyExample* s = self.get()) s->ConsumeItemSuccess(item);
      },
      [self](const std::string& error) {
        if (YoomoneyExample* s = self.get()) s->ConsumeItemError(error);
      });
}

void YoomoneyExample::ConsumeItemSuccess(const std::string& itemId) {
  engine::Log::Info("Yoomoney ConsumeItemSuccess: " + itemId);
  ShowToastMessage("Yoomoney ConsumeItem SUCCESS");
}

void YoomoneyExample::ConsumeItemError(const std::string& error) {
  engine::Log::Info("Yoomoney ConsumeItemError:" + error);
  ShowToastMessage("Yoomoney ConsumeItem ERROR");
}

// The desktop has no system toasts: a line at the foot of the screen stands for one, for a short while.
void YoomoneyExample::ShowToastMessage(const std::string& message) {
  if (!toast) return;
  toast->SetText(message);
  toast->gameObject()->SetActive(true);
  uint64_t serial = ++toastSerial_;
  engine::Ref<YoomoneyExample> self(this);
  engine::Tween::DelayedCall(
      kToastSeconds,
      [self, serial] {
        YoomoneyExample* s = self.get();
        if (s && s->toastSerial_ == serial && s->toast) s->toast->gameObject()->SetActive(false);
      },
      /*unscaled=*/true, this);
}

void RegisterYoomoneyExampleScene() {
  engine::Scenes().Register(kYoomoneyExampleScene, [](engine::Scene&) {
    using namespace ui_build;
    namespace pal = engine::palette;
    engine::GameObject* canvas = Canvas("YoomoneyExampleCanvas", 0);
    Picture(Cover("Background", canvas), "gradient:#137A80:#061224", engine::Color::white());
    auto* example = canvas->AddComponent<YoomoneyExample>();
    Label("Title", canvas, "paymentTestTitle", 780, 72);
    example->buttonsPanel = Cover("ButtonsPanel", canvas);
    example->requestItemsButton = Button("RequestItemsButton", canvas, "paymentTestRequestItems", 600,
                                         Call(example, &YoomoneyExample::RequestItems));
    example->notice = Label("Notice", canvas, "paymentTestSandboxOnly", 0, 48);
    Fit(example->notice, 24);
    example->notice->gameObject()->SetActive(false);
    example->toast = Label("Toast", canvas, "", -640, 40);
    example->toast->color = pal::goldLight;
    example->toast->gameObject()->SetActive(false);
    Button("BackButton", canvas, "paymentTestBack", -800, [] { engine::Scenes().LoadScene(kMainMenuScene); });
  });
}

}  // namespace tg
