/*
 * Sells through the Xsolla web shop, where a purchase is recognised by its item appearing in the
 * player's inventory and not by an answer from the payment page. Start-up is a chain: device
 * login, catalogue, first inventory, restore, then a delayed inventory check. Later checks follow
 * a return to the game, a CheckInventory call or the timer; they consume and grant what they find.
 * possiblePurchasedProducts_ links the two halves: Purchase adds a sku, and delivery removes it to
 * decide whether to report a sale. The developer button at the end switches providers by hand.
 */
#include "monetisation/iap_provider_xsolla.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/ui/text.h"
#include "monetisation/iap_settings.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/web_payments.h"

namespace tg {
namespace {

constexpr const char* kDeviceType = "android";

platform::XsollaSdk& Sdk() {
  return platform::XsollaSdk::Current();
}

}  // namespace

IAPProviderXsolla::IAPProviderXsolla() = default;

// Requests still under way hold a weak reference to alive_ and do nothing once it is gone; the
// timer is stopped directly.
IAPProviderXsolla::~IAPProviderXsolla() {
  *alive_ = false;
  checkingTask_.Kill();
}

// --- login and the first answers ------------------------------------------------------------------

void IAPProviderXsolla::Init(std::function<void(bool)> onComplete) {
  onComplete_ = std::move(onComplete);
  // Without a configured shop the answer is false at once, and no login is tried.
  if (!Sdk().config.IsConfigured()) {
    engine::Log::Info("Xsolla: сервер магазина не настроен, провайдер выключен");
    if (onComplete_) onComplete_(false);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // True means that the login succeeded. The catalogue is only requested by then, so prices may
  // still read "---" for a while.
  Auth(
      [this, alive] {
        if (auto a = alive.lock(); a && *a && onComplete_) onComplete_(true);
      },
      [this, alive] {
        if (auto a = alive.lock(); a && *a && onComplete_) onComplete_(false);
      });
}

// Reads the device id, then trades it for a token. Exactly one of the two callbacks is meant for
// each outcome, and a missing device id fails before any request is sent.
void IAPProviderXsolla::Auth(std::function<void()> onSuccess, std::function<void()> onError) {
  std::string deviceName, deviceModel;
  platform::XsollaError error;
  std::optional<std::string> deviceId = Sdk().DeviceInfo(deviceName, deviceModel, error);
  if (!deviceId) {
    error.type = "unknown error";
    OnError(error);
    engine::Log::Error(error.message);
    if (onError) onError();
    return;
  }
  std::string device = deviceName + ":" + deviceModel;
  engine::Log::Info(engine::Format("Trying device_type:'{0}', device_id:'{1}', device:'{2}'", kDeviceType,
                                   *deviceId, device));
  std::weak_ptr<bool> alive = alive_;
  Sdk().AuthViaDeviceID(
      kDeviceType, device, *deviceId,
      [this, alive, onSuccess](const std::string& token) {
        if (auto a = alive.lock(); !a || !*a) return;
        OnAuthenticationSuccess(token);
        if (onSuccess) onSuccess();
      },
      [this, alive, onError](const platform::XsollaError& e) {
        if (auto a = alive.lock(); !a || !*a) return;
        OnError(e);
        engine::Log::Error(e.message);
        if (onError) onError();
      });
}

// Runs before Auth reports success, so the flag and the token are in place when the controller
// hears true. The token must be set before the catalogue request, which starts the rest of the
// chain.
void IAPProviderXsolla::OnAuthenticationSuccess(const std::string& token) {
  engine::Log::Info("DeviceID Auth: Token obtained");  // the token itself stays out of the log
  inited_ = true;
  Sdk().SetToken(token);
  std::weak_ptr<bool> alive = alive_;
  Sdk().GetCatalog(
      Sdk().config.projectId, kPageLimit, 0, "long_description",
      [this, alive](const std::vector<platform::XsollaStoreItem>& items) {
        if (auto a = alive.lock(); a && *a) OnItemsRequestSuccess(items);
      },
      [this, alive](const platform::XsollaError& e) {
        if (auto a = alive.lock(); a && *a) OnError(e);
      });
  // Without a hub there is no notice of the player's return from the payment page, and only the
  // timer and CheckInventory look for new items.
  if (GameManager* hub = GameManager::Find()) {
    paused_ = hub->OnApplicationPaused().Subscribe([this](bool paused) { OnApplicationPaused(paused); });
  }
}

// The inventory is asked for after the catalogue, so prices are known when a found purchase is
// reported. If the catalogue request fails, this step is not reached and readyForRestoring_ is not
// set by it.
void IAPProviderXsolla::OnItemsRequestSuccess(const std::vector<platform::XsollaStoreItem>& items) {
  storeItems_ = items;
  engine::Log::Info(engine::Format("Xsolla: добавлено товаров: {0}", storeItems_.size()));
  GetInventoryItems();
}

void IAPProviderXsolla::GetInventoryItems() {
  std::weak_ptr<bool> alive = alive_;
  Sdk().GetInventoryItems(
      Sdk().config.projectId, kPageLimit, 0,
      [this, alive](const std::vector<platform::XsollaInventoryItem>& items) {
        if (auto a = alive.lock(); !a || !*a) return;
        engine::Log::Info(engine::Format("Xsolla: получены товары игрока: {0}", items.size()));
        // The items and the flag must be set before RestorePurchases, since IsProductPurchased
        // reads both while the controller restores.
        inventoryItems_ = items;
        readyForRestoring_ = true;
        if (IIAPController* controller = WebPayments::Controller()) controller->RestorePurchases(this);
        CheckForNewInventoryItems(items);
        // This first answer serves the restore only. Consuming and granting wait for the delayed
        // check.
        RunCheckingTask();
      },
      [this, alive](const platform::XsollaError& e) {
        if (auto a = alive.lock(); a && *a) OnError(e);
      });
}

// False before the first inventory has come means "not known yet", not "not owned".
bool IAPProviderXsolla::IsProductPurchased(const std::string& productId) {
  if (!readyForRestoring_) {
    engine::Log::Info("Xsolla ещё не готова к восстановлению покупок");
    return false;
  }
  engine::Log::Info("Проверяем продукт:" + productId);
  return std::any_of(inventoryItems_.begin(), inventoryItems_.end(),
                     [&](const auto& item) { return item.sku == productId; });
}

// --- prices and purchases -------------------------------------------------------------------------

const platform::XsollaStoreItem* IAPProviderXsolla::FindItem(const std::string& sku) const {
  auto it = std::find_if(storeItems_.begin(), storeItems_.end(), [&](const auto& i) { return i.sku == sku; });
  return it == storeItems_.end() ? nullptr : &*it;
}

// An amount of "1.99" with the currency "USD" reads "1.99 USD"; a product outside the catalogue
// reads "---".
std::string IAPProviderXsolla::GetLocalizedPrice(const std::string& productId) {
  const platform::XsollaStoreItem* item = FindItem(productId);
  return item ? item->price.amount + " " + item->price.currency : "---";
}

void IAPProviderXsolla::PurchaseProduct(const std::string& productId) {
  Purchase(InappProductFromId(productId));
}

void IAPProviderXsolla::Purchase(InappProductName product) {
  const platform::XsollaStoreItem* item = FindItem(ToString(product));
  // An unknown id turns into none and fails here, as does any product while the catalogue has not
  // arrived.
  if (product == InappProductName::none || !item) {
    onPurchaseFail_();
    return;
  }
  // Remembered before the order is made, so that the item, once it shows up in the inventory, is
  // recognised as bought now and reported.
  possiblePurchasedProducts_.push_back(item->sku);
  std::weak_ptr<bool> alive = alive_;
  Sdk().PurchaseItem(
      Sdk().config.projectId, item->sku,
      [this, alive](const platform::XsollaOrder& order) {
        if (auto a = alive.lock(); a && *a) OnOrderCreateSuccess(order);
      },
      [this, alive](const platform::XsollaError& e) {
        if (auto a = alive.lock(); a && *a) OnErrorOnPurchase(e);
      });
}

// Opening the page is the last step of the order. No success event is raised here, because the
// item is granted when an inventory check finds it.
void IAPProviderXsolla::OnOrderCreateSuccess(const platform::XsollaOrder& order) {
  Sdk().OpenPurchaseUi(order, false);
}

void IAPProviderXsolla::OnErrorOnPurchase(const platform::XsollaError& error) {
  engine::Log::Error("ErrorOnPurchase:'" + error.ToString() + "'");
  onPurchaseFail_();
}

void IAPProviderXsolla::OnError(const platform::XsollaError& error) {
  engine::Log::Error("DeviceID Auth: Failed with error '" + error.ToString() + "'");
}

void IAPProviderXsolla::OnGetInventoryItemsError(const platform::XsollaError& error) {
  engine::Log::Error("Xsolla Error message: " + error.message);
}

void IAPProviderXsolla::ConsumeInventoryItemError(const platform::XsollaError& error) {
  engine::Log::Info("Xsolla Error message: " + error.message);
}

bool IAPProviderXsolla::IsCurrent() const {
  return WebPayments::IsCurrent(IAPProviderName::xsolla);
}

// The page does not tell how the payment ended, so on return the waiting purchase is closed as
// failed first, and the inventory is then asked for the item. Returns are ignored while another
// provider is current.
void IAPProviderXsolla::OnApplicationPaused(bool paused) {
  if (paused || !IsCurrent()) return;
  engine::Log::Info("Xsolla: возвращаемся в игру...");
  onPurchaseFail_();
  if (readyForRestoring_) CheckForNewItems();
}

// --- polling --------------------------------------------------------------------------------------

void IAPProviderXsolla::CheckInventory() {
  if (readyForRestoring_) CheckForNewItems();
}

// Killing the old timer keeps at most one check pending. It fires once and does not repeat;
// OnGetInventoryItemsSuccess starts it again when needed. A setting below kMinCheckSeconds is
// raised to that minimum.
void IAPProviderXsolla::RunCheckingTask() {
  checkingTask_.Kill();
  int delay = std::max(kMinCheckSeconds, IAPSettings::GetSettings().xsollaCheckInventoryTime);
  engine::Log::Info(engine::Format("Запускаем проверку инвентаря, через {0} сек", delay));
  std::weak_ptr<bool> alive = alive_;
  checkingTask_ = engine::Tween::DelayedCall(delay, [this, alive] {
    if (auto a = alive.lock(); a && *a && readyForRestoring_) CheckForNewItems();
  });
}

void IAPProviderXsolla::CheckForNewItems() {
  engine::Log::Info("Xsolla: Запрашиваем инвентарь игрока...");
  std::weak_ptr<bool> alive = alive_;
  Sdk().GetInventoryItems(
      Sdk().config.projectId, kPageLimit, 0,
      [this, alive](const std::vector<platform::XsollaInventoryItem>& items) {
        if (auto a = alive.lock(); a && *a) OnGetInventoryItemsSuccess(items);
      },
      [this, alive](const platform::XsollaError& e) {
        if (auto a = alive.lock(); a && *a) OnGetInventoryItemsError(e);
      });
}

// Every answer brings its own item objects, none of which is one of the previous answer's: an answer with
// any item at all counts as new.
bool IAPProviderXsolla::CheckForNewInventoryItems(const std::vector<platform::XsollaInventoryItem>& items) {
  bool fresh = !items.empty();
  lastCheckInventoryItems_ = items;
  return fresh;
}

// Consumables are removed from the inventory and then granted; other items stay there, so later
// checks meet them again.
void IAPProviderXsolla::OnGetInventoryItemsSuccess(const std::vector<platform::XsollaInventoryItem>& items) {
  bool fresh = CheckForNewInventoryItems(items);
  engine::Log::Info("Xsolla: Получили инвентарь игрока, проверяем нет ли новых предметов...");
  std::weak_ptr<bool> alive = alive_;
  for (const auto& item : items) {
    engine::Log::Info("Xsolla Inventory Item: " + item.sku);
    if (item.consumable) {
      // An item without a quantity counts as 0, so nothing is granted for it.
      unsigned quantity = item.quantity.value_or(0);
      engine::Log::Info(engine::Format(
          "Xsolla: Найден consumable-предмет [{0}], в количестве [{1}], удаляем его из инвентаря...",
          item.sku, quantity));
      // Copied because the answer's item list may be gone when the consume request completes.
      std::string sku = item.sku;
      // The grant waits for the shop's confirmation, so a failed consume gives nothing. With a
      // quantity of 3 the product is granted three times; if one purchase of it was pending, only
      // the first grant is reported as a sale.
      Sdk().ConsumeInventoryItem(
          Sdk().config.projectId, sku, quantity,
          [this, alive, sku, quantity] {
            if (auto a = alive.lock(); !a || !*a) return;
            for (unsigned i = 0; i < quantity; ++i) {
              engine::Log::Info("===> Xsolla product consumed");
              AddConsumableProductToUser(sku);
            }
          },
          [this, alive](const platform::XsollaError& e) {
            if (auto a = alive.lock(); a && *a) ConsumeInventoryItemError(e);
          });
    } else {
      engine::Log::Info("Xsolla: Найден nonConsumable-предмет [" + item.sku +
                        "], проверяем, есть ли он у пользователя...");
      AddNonConsumableProductToUser(item.sku);
    }
  }
  // Reached with an empty inventory while a started purchase is outstanding: the payment may still
  // be on its way, so another check is scheduled.
  if (!fresh && !possiblePurchasedProducts_.empty()) {
    engine::Log::Info("Есть вероятность, что игрок сделал покупку.");
    RunCheckingTask();
  }
}

// --- delivery -------------------------------------------------------------------------------------

bool IAPProviderXsolla::RemovePossible(const std::string& sku) {
  auto it = std::find(possiblePurchasedProducts_.begin(), possiblePurchasedProducts_.end(), sku);
  if (it == possiblePurchasedProducts_.end()) return false;
  possiblePurchasedProducts_.erase(it);
  return true;
}

void IAPProviderXsolla::AddConsumableProductToUser(const std::string& sku) {
  InappProductName product = InappProductFromId(sku);
  if (product == InappProductName::none) return;
  engine::Log::Info("Xsolla: считаем, что приобретён [" + sku + "], вручаем пользователю");
  // Decides the report only, not the grant: coins found without a pending order, such as those
  // left from an earlier session, are given but not reported.
  bool fresh = RemovePossible(sku);
  PurchaseRules::SetPurchasedCoins(AnalyticsPlace::coinShop, product, true);
  if (fresh) WebPayments::ReportPurchase(GetCustomPurchaseEventArgs(sku));
}

void IAPProviderXsolla::AddNonConsumableProductToUser(const std::string& sku) {
  InappProductName product = InappProductFromId(sku);
  if (product == InappProductName::none) return;
  bool fresh = RemovePossible(sku);
  const std::string line = "Xsolla: считаем, что приобретён [" + sku + "], вручаем пользователю";
  // Only the two ad-free products are granted this way.
  if (product != InappProductName::no_ads_seahorse && product != InappProductName::no_ads_offer) return;
  // When GrantAdFree returns false, no sale is reported, even for a pending order.
  if (!WebPayments::GrantAdFree(product, IAPProviderName::xsolla, fresh, line)) return;
  if (fresh) WebPayments::ReportPurchase(GetCustomPurchaseEventArgs(sku));
}

// A sku missing from the catalogue leaves price and currency at their defaults.
CustomPurchaseEventArgs IAPProviderXsolla::GetCustomPurchaseEventArgs(const std::string& sku) const {
  CustomPurchaseEventArgs args;
  args.productId = sku;
  if (const platform::XsollaStoreItem* item = FindItem(sku)) {
    args.price = item->price.amount;
    args.currencyCode = item->price.currency;
  }
  args.seller = "xsolla";
  return args;
}

// --- the developer button -------------------------------------------------------------------------

void XsollaButton::Refresh() {
  IIAPController* controller = WebPayments::Controller();
  IOptions* options = GameManager::Find() ? GameManager::Find()->Options() : nullptr;
  if (xsollaButtonText && controller)
    xsollaButtonText->SetText(engine::Format("IAP:{0}", ProviderNameText(controller->CurrentProviderName())));
  if (geoButtonText && options)
    geoButtonText->SetText(
        engine::Format("Check Geo:{0}", WebPayments::Option(OptionName::CheckGeoForStore)));
}

// Switches between the store and Xsolla; with any other provider current, only the labels are
// refreshed.
void XsollaButton::PressButton() {
  if (IIAPController* controller = WebPayments::Controller()) {
    IAPProviderName current = controller->CurrentProviderName();
    if (current == IAPProviderName::xsolla) {
      controller->SetCurrent(IAPProviderName::store);
    } else if (current == IAPProviderName::store) {
      controller->SetCurrent(IAPProviderName::xsolla);
    }
  }
  Refresh();
}

void XsollaButton::PressCheckGeoButton() {
  IOptions* options = GameManager::Find() ? GameManager::Find()->Options() : nullptr;
  if (!options) return;
  bool wasOn = options->GetValue<bool>(OptionName::CheckGeoForStore);
  options->SetValue(OptionName::CheckGeoForStore, !wasOn);
  // Turning the region check off goes back to the store, so a provider chosen by region does not
  // stay current. Turning it on only saves the option; no provider is chosen here.
  if (wasOn) {
    if (IIAPController* controller = WebPayments::Controller())
      controller->SetCurrent(IAPProviderName::store);
  }
  Refresh();
}

}  // namespace tg
