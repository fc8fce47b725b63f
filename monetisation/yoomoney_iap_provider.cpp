#include "monetisation/yoomoney_iap_provider.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/canvas_wins.h"
#include "core/game_manager.h"
#include "core/hub_parts.h"
#include "core/options.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "monetisation/iap_settings.h"
#include "monetisation/purchase_rules.h"
#include "monetisation/web_payments.h"
#include "ui/waiting_panel.h"
#include "ui/windows_manager.h"

namespace tg {
namespace {

constexpr const char* kCurrency = "RUB";
constexpr const char* kEmailKey = "YoomoneyEmail";  // the preference string of the e-mail window

bool Successful(const Yoomoney::InventoryItemData& entry) {
  return entry.status == "SUCCESS";
}

}  // namespace

YoomoneyIAPProvider::YoomoneyIAPProvider()
    : YoomoneyIAPProvider(Yoomoney::PaymentServerConfig::FromEnvironment()) {}

YoomoneyIAPProvider::YoomoneyIAPProvider(Yoomoney::PaymentServerConfig config) : config_(std::move(config)) {}

YoomoneyIAPProvider::~YoomoneyIAPProvider() {
  *alive_ = false;
  checkingTask_.Kill();
}

// --- start-up -------------------------------------------------------------------------------------

void YoomoneyIAPProvider::Init(std::function<void(bool)> onComplete) {
  if (!config_.IsConfigured()) {
    engine::Log::Info("Yoomoney: платёжный сервер не настроен, провайдер выключен");
    if (onComplete) onComplete(false);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  initWatcher_.WatchTimeOut("yoomoneyInit", kInitTimeOut, [this, alive, onComplete] {
    if (auto a = alive.lock(); !a || !*a) return;
    engine::Log::Error("Yoomoney: таймаут!");
    inited_ = false;
    if (onComplete) onComplete(false);
  });
  if (GameManager* hub = GameManager::Find()) {
    paused_ = hub->OnApplicationPaused().Subscribe([this](bool paused) { OnApplicationPaused(paused); });
  }
  SetIds();
  Yoomoney::YoomoneyCore* core = yoomoney_.get();
  if (!core) {
    initWatcher_.Cancel();
    if (onComplete) onComplete(false);
    return;
  }
  core->GetShopItems(
      kCurrency,
      [this, alive, onComplete](const std::vector<Yoomoney::ShopItemData>& list) {
        if (auto a = alive.lock(); !a || !*a) return;
        engine::Log::Info(engine::Format("Yoomoney: получены товары для продажи: {0}", list.size()));
        items_ = list;
        // Initialised before the answer: the controller may choose this provider while handling it.
        inited_ = true;
        if (onComplete) onComplete(true);
        GetInventory();
        initWatcher_.Cancel();
      },
      [this, alive, onComplete](const std::string& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        engine::Log::Error("Yoomoney: ошибка при получении списка товаров.");
        engine::Log::Warning("Yoomoney: " + error);
        inited_ = false;
        if (onComplete) onComplete(false);
        initWatcher_.Cancel();
      });
}

void YoomoneyIAPProvider::SetIds() {
  Yoomoney::YoomoneyCore* core = Yoomoney::YoomoneyCore::Instance();
  if (!core) {
    engine::GameObject* go = engine::GameObject::Create("YoomoneyCore");
    go->SetActive(false);
    core = go->AddComponent<Yoomoney::YoomoneyCore>();
    engine::DontDestroyOnLoad(go);
  }
  core->config = config_;
  core->gameId = config_.gameId;
  core->providerId = config_.providerId;
  core->shopId = config_.shopId;
  core->clientApplicationKey = config_.clientApplicationKey;
  core->authClientId = config_.authClientId;
  core->returnUrl = config_.returnUrl;
  core->sandbox = WebPayments::Option(OptionName::YoomoneySandbox);
  core->gameObject()->SetActive(true);
  yoomoney_ = core;
}

std::string YoomoneyIAPProvider::DeviceId() const {
  return Yoomoney::YoomoneyCore::GetDeviceId();
}

// --- the first list and the restore ---------------------------------------------------------------

void YoomoneyIAPProvider::GetInventory() {
  Yoomoney::YoomoneyCore* core = yoomoney_.get();
  if (!core) return;
  std::weak_ptr<bool> alive = alive_;
  core->GetInventory(
      DeviceId(),
      [this, alive](const std::vector<Yoomoney::InventoryItemData>& answer) {
        if (auto a = alive.lock(); !a || !*a) return;
        inventory_.clear();
        for (const auto& entry : answer)
          if (Successful(entry)) inventory_.push_back(entry);
        engine::Log::Info(engine::Format("Yoomoney: получены товары игрока: {0}", inventory_.size()));
        lastCheckInventoryItems_.clear();
        readyForRestoring_ = true;
        if (IIAPController* controller = WebPayments::Controller()) controller->RestorePurchases(this);
        for (const auto& entry : inventory_) lastCheckInventoryItems_.push_back(entry);
        CheckForNewInventoryItems(answer);
      },
      [alive](const std::string& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        engine::Log::Error("Yoomoney: error on GetInventory: " + error);
      });
}

bool YoomoneyIAPProvider::IsProductPurchased(const std::string& productId) {
  auto it = std::find_if(inventory_.begin(), inventory_.end(),
                         [&](const auto& entry) { return entry.item_id == productId; });
  if (it == inventory_.end()) return false;
  bool bought = Successful(*it);
  engine::Log::Info("Yoomoney: продукт " + productId + (bought ? " куплен" : " не приобретён"));
  return bought;
}

bool YoomoneyIAPProvider::IsProductOwned(const std::string& productId) const {
  return std::any_of(inventory_.begin(), inventory_.end(),
                     [&](const auto& entry) { return entry.item_id == productId && Successful(entry); });
}

bool YoomoneyIAPProvider::IsProductNonConsume(InappProductName product) {
  return product == InappProductName::no_ads_offer || product == InappProductName::no_ads_seahorse;
}

void YoomoneyIAPProvider::RemoveProductFromPossibledList(const std::string& productId) {
  auto it = std::find(possiblePurchasedProducts_.begin(), possiblePurchasedProducts_.end(), productId);
  if (it != possiblePurchasedProducts_.end()) possiblePurchasedProducts_.erase(it);
}

void YoomoneyIAPProvider::CheckInventory() {
  if (readyForRestoring_ && !gettingPlayerInventory_) CheckForNewItems();
}

void YoomoneyIAPProvider::RestorePurchases() {
  restored_ = true;
  RunCheckingTask(true);
}

InappProductName YoomoneyIAPProvider::GetInappProductName(const std::string& productId) {
  return InappProductFromId(productId);
}

// --- prices and purchases -------------------------------------------------------------------------

std::string YoomoneyIAPProvider::GetLocalizedPrice(const std::string& productId) {
  for (const auto& item : items_)
    if (item.item_id == productId) return item.price + "₽";
  return "--";
}

void YoomoneyIAPProvider::PurchaseProduct(const std::string& productId) {
  WaitingPanel::instance().Turn(false);
  bool askEmail = WebPayments::Option(OptionName::YoomoneyEmail);
  if (askEmail && GameManager::Parts().OpenWindow(CanvasWins::emailWindow)) {
    if (WindowContainer* window = WindowsManager::instance().FindWindowContainerByWinName("emailWindow")) {
      std::weak_ptr<bool> alive = alive_;
      auto started = std::make_shared<bool>(false);
      emailHidden_ = window->hiddenEvent().Subscribe([this, alive, started, productId] {
        if (auto a = alive.lock(); !a || !*a || *started) return;
        *started = true;
        // The subscription goes after this call, in a later frame: it is running now.
        engine::Tween::DelayedCall(
            0,
            [this, alive] {
              if (auto a = alive.lock(); a && *a) emailHidden_.reset();
            },
            true);
        PurchaseItem(productId);
      });
      return;
    }
  }
  PurchaseItem(productId);
}

void YoomoneyIAPProvider::PurchaseItem(const std::string& productId) {
  auto item =
      std::find_if(items_.begin(), items_.end(), [&](const auto& i) { return i.item_id == productId; });
  Yoomoney::YoomoneyCore* core = yoomoney_.get();
  if (item == items_.end() || !core) {
    engine::Log::Info("Product [" + productId + "] not found!");
    onPurchaseFail_();
    return;
  }
  possiblePurchasedProducts_.push_back(productId);
  std::string email = engine::PlayerPrefs::GetString(kEmailKey, "");
  engine::Log::Info("PURCHASE YOOMONEY ITEM:" + item->item_id);
  checkingTask_.Kill();
  float price = static_cast<float>(std::strtod(item->price.c_str(), nullptr));  // 0 for a non-number
  std::weak_ptr<bool> alive = alive_;
  core->PurchaseItem(
      DeviceId(), item->item_id, item->name, item->description, kCurrency,
      [this, alive](const std::string& itemId, const std::string& paymentId) {
        if (auto a = alive.lock(); a && *a) OnSuccesPurchaseItem(itemId, paymentId);
      },
      [this, alive](const std::string& itemId, const std::string& error) {
        if (auto a = alive.lock(); a && *a) OnErrorPurchaseItem(itemId, error);
      },
      price, {}, 0, email);
}

void YoomoneyIAPProvider::OnSuccesPurchaseItem(const std::string& itemId, const std::string&) {
  engine::Log::Info("Yoomoney payment status: SUCCESS | ITEM_ID = " + itemId);
  RunCheckingTask(true);
  onPurchaseFail_();
}

void YoomoneyIAPProvider::OnErrorPurchaseItem(const std::string& itemId, const std::string& error) {
  engine::Log::Info("ITEM_ID = " + itemId + " | ERROR = " + error);
  onPurchaseFail_();
}

bool YoomoneyIAPProvider::IsCurrent() const {
  return WebPayments::IsCurrent(IAPProviderName::yoomoney);
}

void YoomoneyIAPProvider::OnApplicationPaused(bool paused) {
  if (paused || !inited_ || !IsCurrent()) return;
  engine::Log::Info("Yoomoney: возвращаемся в игру...");
  onPurchaseFail_();
  if (readyForRestoring_ && !gettingPlayerInventory_) CheckForNewItems();
}

// --- polling --------------------------------------------------------------------------------------

void YoomoneyIAPProvider::RunCheckingTask(bool immediately) {
  checkingTask_.Kill();
  int delay = 0;
  if (!immediately) delay = std::max(kMinCheckSeconds, IAPSettings::GetSettings().yoomoneyCheckInventoryTime);
  engine::Log::Info(engine::Format("Запускаем проверку инвентаря, через {0} сек", delay));
  std::weak_ptr<bool> alive = alive_;
  checkingTask_ = engine::Tween::DelayedCall(delay, [this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    if (readyForRestoring_ && !gettingPlayerInventory_) CheckForNewItems();
  });
}

void YoomoneyIAPProvider::CheckForNewItems() {
  Yoomoney::YoomoneyCore* core = yoomoney_.get();
  if (!core) return;
  gettingPlayerInventory_ = true;
  engine::Log::Info("Yoomoney: Запрашиваем инвентарь игрока...");
  std::weak_ptr<bool> alive = alive_;
  core->GetInventory(
      DeviceId(),
      [this, alive](const std::vector<Yoomoney::InventoryItemData>& answer) {
        if (auto a = alive.lock(); !a || !*a) return;
        engine::Log::Info("Yoomoney: Получили инвентарь игрока, проверяем нет ли новых предметов...");
        gettingPlayerInventory_ = false;
        std::vector<Yoomoney::InventoryItemData> fresh = CheckForNewInventoryItems(answer);
        if (fresh.empty()) {
          if (possiblePurchasedProducts_.empty()) return;
          engine::Log::Info("Есть вероятность, что игрок сделал покупку.");
          RunCheckingTask(false);
          return;
        }
        engine::Log::Info("Оформляем покупку...");
        AddNewItemsToPlayer(fresh);
      },
      [this, alive](const std::string& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        gettingPlayerInventory_ = false;
        engine::Log::Error("Yoomoney: error on GetInventory: " + error);
      });
}

std::vector<Yoomoney::InventoryItemData> YoomoneyIAPProvider::CheckForNewInventoryItems(
    const std::vector<Yoomoney::InventoryItemData>& answer) {
  std::vector<Yoomoney::InventoryItemData> fresh;
  std::vector<Yoomoney::InventoryItemData> next;
  for (const auto& entry : answer) {
    if (!Successful(entry)) continue;
    InappProductName product = GetInappProductName(entry.item_id);
    if (product == InappProductName::none) continue;
    if (IsProductNonConsume(product)) {
      bool known = std::any_of(lastCheckInventoryItems_.begin(), lastCheckInventoryItems_.end(),
                               [&](const auto& e) { return e.item_id == entry.item_id && Successful(e); });
      if (!known) {
        engine::Log::Info("это новая покупка!");
        fresh.push_back(entry);
      }
      next.push_back(entry);
      continue;
    }
    engine::Log::Info(engine::Format("Продукт {0} - consume. Передаём игроку и гасим.", entry.item_id));
    PaymentsIds payments;
    if (payments.IsPaymentId(entry.payment_id)) {
      engine::Log::Info("Продукт с таким paymentId[" + entry.payment_id + "] уже получен");
      // Granted before, and still listed: its mark did not reach the server. Mark it again, no grant.
      ConsumeItem(entry);
      continue;
    }
    payments.AddConsumedPayment(entry.payment_id);
    WorkWithItem(ConvertProduct(entry), entry);
  }
  lastCheckInventoryItems_ = std::move(next);
  return fresh;
}

void YoomoneyIAPProvider::AddNewItemsToPlayer(const std::vector<Yoomoney::InventoryItemData>& entries) {
  for (const auto& entry : entries) WorkWithItem(ConvertProduct(entry), entry);
}

CustomPurchaseEventArgs YoomoneyIAPProvider::ConvertProduct(const Yoomoney::InventoryItemData& entry) const {
  CustomPurchaseEventArgs record;
  record.productId = entry.item_id;
  record.currencyCode = kCurrency;
  for (const auto& item : items_)
    if (item.item_id == entry.item_id) record.price = item.price;
  record.transactionId = entry.payment_id;
  return record;
}

void YoomoneyIAPProvider::WorkWithItem(const CustomPurchaseEventArgs& record,
                                       const Yoomoney::InventoryItemData& entry) {
  auto it = std::find(possiblePurchasedProducts_.begin(), possiblePurchasedProducts_.end(), record.productId);
  bool fresh = it != possiblePurchasedProducts_.end();
  if (fresh) possiblePurchasedProducts_.erase(it);
  InappProductName product = GetInappProductName(record.productId);
  if (IsConsumable(product)) PurchaseRules::SetPurchasedCoins(AnalyticsPlace::coinShop, product, true);
  if (fresh) WebPayments::ReportPurchase(record);
  const std::string line =
      engine::Format("Yoomoney: считаем, что приобретён [{0}], вручаем пользователю", record.productId);
  if (IsProductNonConsume(product)) {
    WebPayments::GrantAdFree(product, IAPProviderName::yoomoney, fresh, line);
    return;
  }
  if (IsConsumable(product)) ConsumeItem(entry);
}

void YoomoneyIAPProvider::ConsumeItem(const Yoomoney::InventoryItemData& entry) {
  Yoomoney::YoomoneyCore* core = yoomoney_.get();
  if (!core) return;
  std::weak_ptr<bool> alive = alive_;
  std::string paymentId = entry.payment_id;
  core->ConsumeItem(
      DeviceId(), entry.payment_id, entry.item_id,
      [alive, this, paymentId](const std::string& itemId) {
        if (auto a = alive.lock(); !a || !*a) return;
        consumeRetries_.erase(paymentId);
        engine::Log::Info("ConsumeItem success:" + itemId);
      },
      [alive, this, paymentId](const std::string& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        // The id stays recorded: the payment was granted, and a later answer that still lists it marks
        // it again instead of granting it twice.
        engine::Log::Warning("ConsumeItem error:" + error);
        if (++consumeRetries_[paymentId] <= kConsumeRetries && !gettingPlayerInventory_)
          RunCheckingTask(false);
      });
}

}  // namespace tg
