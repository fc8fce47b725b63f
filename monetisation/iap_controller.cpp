/*
 * Starts the purchase providers, picks the one to sell through and routes their answers to whoever
 * is buying. Once each provider has answered, the store becomes current and a region lookup may
 * replace it with a web provider. PurchaseProduct arms one purchase with the handlers of that
 * moment. A store record that matches it goes to those handlers; any other is queued and delivered
 * by rule when its provider reports success. RestorePurchases brings the ownership flags in the
 * wallet into line with what a provider reports.
 */
#include "monetisation/iap_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/i_ad_controller.h"
#include "core/options.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tween.h"
#include "monetisation/iap_provider_default_store.h"
#include "monetisation/iap_settings.h"
#include "monetisation/purchase_rules.h"

namespace tg {

std::string ToString(InappProductName product) {
  switch (product) {
    case InappProductName::none:
      return "none";
    case InappProductName::no_ads_offer:
      return "no_ads_offer";
    case InappProductName::coins_low:
      return "coins_low";
    case InappProductName::coins_mid:
      return "coins_mid";
    case InappProductName::coins_top:
      return "coins_top";
    case InappProductName::no_ads_seahorse:
      return "no_ads_seahorse";
  }
  return "none";
}

// Goes through ToString, so the two directions cannot disagree: "coins_mid" gives coins_mid, and
// an unknown id gives none. A new product has to be added to this list as well as to the switch.
InappProductName InappProductFromId(std::string_view productId) {
  for (InappProductName p :
       {InappProductName::no_ads_offer, InappProductName::coins_low, InappProductName::coins_mid,
        InappProductName::coins_top, InappProductName::no_ads_seahorse})
    if (ToString(p) == productId) return p;
  return InappProductName::none;
}

// The coin packs can be bought again; the other products are lasting, and they are the ones
// RestorePurchases looks for.
bool IsConsumable(InappProductName product) {
  return product == InappProductName::coins_low || product == InappProductName::coins_mid ||
         product == InappProductName::coins_top;
}

const char* ProviderNameText(IAPProviderName name) {
  switch (name) {
    case IAPProviderName::dummy:
      return "dummy";
    case IAPProviderName::store:
      return "defaultStore";
    case IAPProviderName::google:
      return "google";
    case IAPProviderName::xsolla:
      return "xsolla";
    case IAPProviderName::yoomoney:
      return "yoomoney";
  }
  return "dummy";
}

namespace {

bool OptionOn(const char* name) {
  IOptions* options = GameManager::Instance().Options();
  return options && options->GetValue<bool>(name);
}

std::string NameOf(const IIAPProvider* provider) {
  return provider ? ProviderNameText(provider->GetProvderName()) : "none";
}

}  // namespace

IAPController::IAPController() = default;
IAPController::~IAPController() {
  *alive_ = false;
}

void IAPController::AddProvider(std::unique_ptr<IIAPProvider> provider) {
  if (!provider) return;
  providers_.push_back(std::move(provider));
  // Kept in step with providers_: the same index means the same provider in both, which
  // OnProviderAnswer relies on.
  answered_.push_back(false);
  ListenTo(*providers_.back());
}

void IAPController::ListenTo(IIAPProvider& provider) {
  // The raw pointer stays valid when providers_ grows, because the vector moves the unique_ptr and
  // not the provider itself. It also tells the handlers who is speaking.
  IIAPProvider* p = &provider;
  providerEvents_.push_back(provider.OnStorePurchaseCompleted().Subscribe(
      [this, p](const StorePurchaseRecord& record) { ProviderStoreRecord(p, record); }));
  providerEvents_.push_back(provider.OnPurchaseSuccess().Subscribe([this, p] { ProviderSuccess(p); }));
  providerEvents_.push_back(provider.OnPurchaseFail().Subscribe([this, p] { ProviderFail(p); }));
}

bool IAPController::IsInitialized() const {
  return std::any_of(providers_.begin(), providers_.end(), [](const auto& p) { return p->IsInitialized(); });
}

void IAPController::Init() {
  // A second call does nothing, so no provider is started twice from here.
  if (initStarted_) return;
  initStarted_ = true;
  // Callbacks that may outlive the controller hold this weak pointer and return once it has
  // expired, before touching `this`.
  std::weak_ptr<bool> alive = alive_;
  // Offline, completion is announced straight away, and the providers are started all the same, so
  // a later answer can still lead to a choice.
  GameManager::Instance().CheckInternetConnection(5, [this, alive](bool online) {
    if (alive.expired()) return;
    engine::Log::Info(engine::Format("IAP: Проверка наличие интернета:{0}", online));
    if (!online) {
      engine::Log::Info("IAP: Интернет отсутствует, завершаем установку с дефолтным провайдером");
      SetFinalStepOfInitilization();
    }
    // The ad-free flags are not reset here: only a provider's answer that an item is not owned clears
    // one (RestorePurchases), so a start while a provider is unreachable keeps them.
    for (size_t i = 0; i < providers_.size(); ++i) {
      // Starts are spaced by a tenth of a second: the first provider at 0, the second at 0.1, the
      // third at 0.2.
      engine::Tween::DelayedCall(0.1 * static_cast<double>(i), [this, alive, i] {
        if (!alive.expired()) StartProvider(i);
      });
    }
  });
}

void IAPController::StartProvider(size_t index) {
  IIAPProvider* provider = providers_[index].get();
  engine::Log::Info(engine::Format("Инициализация iap-провайдера {0}...", NameOf(provider)));
  std::weak_ptr<bool> alive = alive_;
  provider->Init([this, alive, index](bool success) {
    if (!alive.expired()) OnProviderAnswer(index, success);
  });
}

void IAPController::OnProviderAnswer(size_t index, bool success) {
  IIAPProvider* provider = providers_[index].get();
  engine::Log::Info(
      engine::Format("Инициализация iap-провайдера {0} success:{1}", NameOf(provider), success));
  // Runs on a failed answer too; RestorePurchases then returns at its own initialization check,
  // before it can clear a flag.
  if (provider->GetProvderName() == IAPProviderName::store) RestorePurchases(provider);
  // Only a provider's first answer is counted. With three providers, one that answers twice still
  // leaves the count waiting for the other two.
  const bool first = !answered_[index];
  answered_[index] = true;
  if (first) ++providerResponceCounter_;
  if (providerResponceCounter_ < providers_.size()) return;
  // The last provider's first answer makes the choice; a later answer of any provider (a late
  // success after its time-out) makes it again, so the provider that can now sell is considered.
  if (!first && !chosen_) return;
  ChooseProvider();
}

void IAPController::ChooseProvider() {
  chosen_ = true;
  // The store is set before the region lookup, so there is a current provider while the lookup
  // runs, and it remains if the lookup changes nothing.
  SetCurrent(IAPProviderName::store);
  std::weak_ptr<bool> alive = alive_;
  CheckGeoAndSetStoreIfExists([this, alive] {
    if (!alive.expired()) SetFinalStepOfInitilization();
  });
}

// Can run more than once: for a start without a connection and again after each choice, so
// listeners must bear repeated calls.
void IAPController::SetFinalStepOfInitilization() {
  engine::Log::Warning("IAP: SetFinalStepOfInitilization");
  onInitializeCompleted_(true);
}

// Each outcome ends in onComplete, whether or not the provider changed, because the end of
// initialization hangs on it. The one exception is a controller destroyed during the lookup.
void IAPController::CheckGeoAndSetStoreIfExists(std::function<void()> onComplete) {
  const IAPSettings settings = IAPSettings::GetSettings();
  const bool disabled = settings.IsAlterStoreDisabled();
  const bool local = OptionOn(OptionName::CheckGeoForStore);
  engine::Log::Info(engine::Format("NeedCheckGeoForStore: local:[{0}], remote:[{1}]", local, !disabled));
  // The local option wins over the remote switch: the lookup is skipped only when the remote side
  // disables it and the option is off.
  if (disabled && !local) {
    engine::Log::Info("Альтернативный провайдер отключён в RC");
    if (onComplete) onComplete();
    return;
  }
  if (!regionLookup_) {
    engine::Log::Info("GeoLoc: возвращен пустой код региона, выходим.");
    if (onComplete) onComplete();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  regionLookup_([this, alive, settings, onComplete](const std::string& countryCode) {
    if (alive.expired()) return;
    // Any configured name other than "xsolla" selects yoomoney.
    const IAPProviderName candidate =
        settings.alterStoreName == "xsolla" ? IAPProviderName::xsolla : IAPProviderName::yoomoney;
    if (countryCode.empty()) {
      engine::Log::Info("GeoLoc: возвращен пустой код региона, выходим.");
    } else if (settings.IsContryCodeForAlterStore(countryCode)) {
      IIAPProvider* alter = GetProviderByName(candidate);
      // An alternative provider that failed to start does not displace the store, even in a region
      // that asks for it.
      if (alter && alter->IsInitialized()) SetCurrent(candidate);
    } else {
      engine::Log::Info("Регион не требует установки альтернативного провайдера, завершаем.");
    }
    if (onComplete) onComplete();
  });
}

IIAPProvider* IAPController::GetProviderByName(IAPProviderName name) {
  for (const auto& p : providers_)
    if (p->GetProvderName() == name) return p.get();
  return nullptr;
}

// Takes the named provider, or the store when that name is not registered. A store that is not
// initialized gives way to a registered dummy, so a purchase attempt gets an answer instead of
// reaching a store that cannot sell.
void IAPController::SetCurrent(IAPProviderName name) {
  IIAPProvider* provider = GetProviderByName(name);
  if (!provider) provider = GetProviderByName(IAPProviderName::store);
  current_ = provider;
  if (provider && provider->GetProvderName() == IAPProviderName::store && !provider->IsInitialized()) {
    engine::Log::Info("Дефолтный провайдер не инициализирован, устанавливаем dummy");
    SetCurrent(IAPProviderName::dummy);
    return;
  }
  if (!provider && name != IAPProviderName::dummy) {
    // Neither the asked provider nor the store is registered: the dummy, when there is one.
    if ((current_ = GetProviderByName(IAPProviderName::dummy))) {
      engine::Log::Info("Дефолтный провайдер не инициализирован, устанавливаем dummy");
    }
  }
  engine::Log::Info(engine::Format("Установлен текущий провайдер:{0}", NameOf(current_)));
}

// Changes the choice only when neither the current provider nor the store is initialized, and not
// again if the dummy is already current. The result can be null, which the callers handle.
IIAPProvider* IAPController::GetCurrent() {
  if (!current_ || !current_->IsInitialized()) {
    IIAPProvider* store = GetProviderByName(IAPProviderName::store);
    if (!store || !store->IsInitialized()) {
      if (!current_ || current_->GetProvderName() != IAPProviderName::dummy) {
        engine::Log::Info("Дефолтный провайдер не инициализирован, устанавливаем dummy");
        SetCurrent(IAPProviderName::dummy);
      }
    }
  }
  return current_;
}

IAPProviderName IAPController::CurrentProviderName() const {
  return current_ ? current_->GetProvderName() : IAPProviderName::dummy;
}

std::string IAPController::GetLocalizedPrice(const std::string& productId) {
  IIAPProvider* provider = GetCurrent();
  return provider ? provider->GetLocalizedPrice(productId) : "--";
}

void IAPController::PurchaseProduct(const std::string& productId) {
  IIAPProvider* provider = GetCurrent();
  engine::Log::Info(
      engine::Format("Покупаем продукт [{0}], сервис покупок:{1}", productId, NameOf(provider)));
  if (!provider) {
    // Nothing is armed on this path, so the handlers subscribed now are called directly.
    onPurchaseFail_.Snapshot()();
    return;
  }
  // The handlers on the controller now hear this purchase; one that subscribes later does not.
  armed_ = Armed{
      provider,    productId, onPurchaseSuccess_.Snapshot(), onPurchaseFail_.Snapshot(), onStore_.Snapshot(),
      std::nullopt};
  // Arming comes first because a provider may answer from inside this call, as IAPDummy does with
  // its failure.
  provider->PurchaseProduct(productId);
}

void IAPController::CleanEvents() {
  engine::Log::Info("IAP Clean Events...");
  // Drops the waiting purchase and its handlers. A record that arrives later no longer matches and
  // is delivered as unclaimed, so the purchase is not lost.
  armed_.reset();
}

bool IAPController::Claims(IIAPProvider* provider, const std::string& productId) const {
  // Provider and product must both match: a record for coins_low does not satisfy a waiting
  // coins_mid.
  return armed_ && armed_->provider == provider && armed_->productId == productId;
}

void IAPController::ProviderStoreRecord(IIAPProvider* provider, const StorePurchaseRecord& record) {
  // Only the first matching record is taken; a second one for the same product while the purchase
  // is armed goes to the unclaimed queue.
  if (Claims(provider, record.productId) && !armed_->record) {
    armed_->record = record;
    // Copied before the call, since a handler may call CleanEvents or start another purchase and
    // thereby destroy the armed one while it runs.
    auto onStore = armed_->onStore;
    onStore(record);
    return;
  }
  // Nobody waits for this purchase: it is delivered when its provider reports the success.
  engine::Log::Info(
      engine::Format("IAP: покупка [{0}] без ожидающего покупателя, выдаём по правилам", record.productId));
  unclaimed_.emplace_back(provider, record);
}

void IAPController::ProviderSuccess(IIAPProvider* provider) {
  // The success that follows an unclaimed record belongs to that record, whatever is being bought.
  auto it = std::find_if(unclaimed_.begin(), unclaimed_.end(),
                         [provider](const auto& u) { return u.first == provider; });
  // Records are appended and searched from the front, so the oldest one of this provider is
  // matched first.
  if (it != unclaimed_.end()) {
    // Copied and erased before delivery: erasing ends the life of the element, and handlers run by
    // Deliver must not find it still queued.
    StorePurchaseRecord record = it->second;
    unclaimed_.erase(it);
    Deliver(record);
    return;
  }
  if (armed_ && armed_->provider == provider) {
    // The copy protects against a handler that resets armed_, as in ProviderStoreRecord.
    auto onSuccess = armed_->onSuccess;
    onSuccess();
    return;
  }
  engine::Log::Warning(engine::Format("IAP: успех покупки от {0} без ожидающей покупки", NameOf(provider)));
}

void IAPController::ProviderFail(IIAPProvider* provider) {
  // A failure goes to the armed purchase of the same provider and leaves unclaimed records queued.
  if (armed_ && armed_->provider == provider) {
    auto onFail = armed_->onFail;
    onFail();
    return;
  }
  engine::Log::Info(engine::Format("IAP: отказ покупки от {0} без ожидающей покупки", NameOf(provider)));
}

void IAPController::Deliver(const StorePurchaseRecord& record) {
  // The analytics and the statistics hear it as any store purchase.
  onStore_(record);
  // While another purchase is armed, the general success handlers stay silent, so its buyer does
  // not take this success for its own.
  if (!armed_) onPurchaseSuccess_();
  const InappProductName product = InappProductFromId(record.productId);
  if (product == InappProductName::none) {
    engine::Log::Error("IAP: неизвестный продукт в покупке: " + record.productId);
    return;
  }
  // An installed delivery function replaces the default rules below entirely, including the
  // recording of the seller.
  if (delivery_) {
    delivery_(product, record);
    return;
  }
  PurchaseRules::RecordSeller(product, IAPProviderName::store);
  PurchaseRules::DeliverPurchase(product, /*showWindow=*/true);
}

void IAPController::RestorePurchases(IIAPProvider* provider) {
  engine::Log::Info("Восстанавливаем покупки, провайдер: " + NameOf(provider) + "...");
  if (!OptionOn(OptionName::RestorePurchases)) {
    engine::Log::Info("Восстановление покупок отключено");
    return;
  }
  // An uninitialized provider cannot say what is owned, so the method leaves before any flag is
  // read or cleared.
  if (!provider || !provider->IsInitialized()) {
    engine::Log::Error(engine::Format(
        "Ошибка при попытке восстановления покупок! Текущий провайдер [{0}] не инициализирован!",
        NameOf(current_ ? current_ : provider)));
    return;
  }
  if (auto* store = dynamic_cast<IAPProviderDefaultStore*>(provider)) {
    engine::Log::Info("Список зарегистрированных продуктов:");
    // Asked for before the ownership checks below, which read what the provider knows.
    store->RestoreTransactions();
    for (const platform::StoreProduct& p : platform::StorePurchasing::Current().All())
      engine::Log::Info(engine::Format("Продукт:[{0}], рецепт:{1}, storeSpecificId:[{2}]", p.id, p.hasReceipt,
                                       p.storeSpecificId));
  }
  IWallet* wallet = GameManager::Instance().Wallet();
  if (!wallet) return;
  const IAPProviderName name = provider->GetProvderName();
  // Recording the seller is what later allows this same provider, and no other, to withdraw the
  // product.
  auto restored = [&](InappProductName product) {
    engine::Log::Info(
        engine::Format("Восстановлена покупка: {0}, провайдер:{1}", ToString(product), NameOf(provider)));
    PurchaseRules::RecordSeller(product, name);
    if (IAdController* ads = GameManager::Instance().AdController()) ads->TurnBanner(false);
  };
  // Whether this provider's answer may clear what it sold: it knows the purchases and it sold them.
  auto notOwned = [&](InappProductName product) {
    return provider->KnowsPurchases() && PurchaseRules::SoldThrough(product, name);
  };

  engine::Log::Info("Проверяем no_ads_offer");
  const bool offer = provider->IsProductPurchased(ToString(InappProductName::no_ads_offer));
  if (offer) {
    restored(InappProductName::no_ads_offer);
    // Groups the two flag writes, so they are stored together.
    engine::PrefsBatch batch;
    wallet->SetValue(WalletItem::NoAdsOffer, true);
    wallet->SetValue(WalletItem::UserMadePurchase, true);
  }
  engine::Log::Info("Проверяем no_ads_seahorse");
  const bool seahorse = provider->IsProductPurchased(ToString(InappProductName::no_ads_seahorse));
  if (seahorse) {
    restored(InappProductName::no_ads_seahorse);
    {
      // The inner block ends the batch before SetSeahorseOwned runs.
      engine::PrefsBatch batch;
      wallet->SetValue(WalletItem::NoAdsOfferSeahorse, true);
      // The seahorse product includes freedom from ads, so it sets the offer's flag as well as its
      // own.
      wallet->SetValue(WalletItem::NoAdsOffer, true);
      wallet->SetValue(WalletItem::UserMadePurchase, true);
    }
    GameManager::Parts().SetSeahorseOwned(true, /*showWindow=*/false);
  }

  // Clearing takes two things: the product was not found now, and this provider both knows its
  // purchases and sold the product. Both decisions are made before either seller entry is
  // rewritten.
  const bool clearSeahorse = !seahorse && notOwned(InappProductName::no_ads_seahorse);
  const bool clearOffer = !offer && notOwned(InappProductName::no_ads_offer);
  if (clearSeahorse) {
    engine::Log::Info(
        engine::Format("Покупка {0} не найдена у {1}, сбрасываем флаг", "no_ads_seahorse", NameOf(provider)));
    // Dummy is written as the seller before HasSeller is asked below, since that answer decides
    // whether the shared flag goes.
    PurchaseRules::RecordSeller(InappProductName::no_ads_seahorse, IAPProviderName::dummy);
    wallet->SetValue(WalletItem::NoAdsOfferSeahorse, false);
    GameManager::Parts().SetSeahorseOwned(false, false);
  }
  if (clearOffer) {
    engine::Log::Info(
        engine::Format("Покупка {0} не найдена у {1}, сбрасываем флаг", "no_ads_offer", NameOf(provider)));
    // The shared flag is not cleared here. If the offer is gone but the seahorse was found, its
    // seller was recorded above and NoAdsOffer stays set.
    PurchaseRules::RecordSeller(InappProductName::no_ads_offer, IAPProviderName::dummy);
  }
  // "NoAdsOffer" is set by either product: it goes only when no provider is known to have sold either.
  if ((clearOffer || clearSeahorse) && !PurchaseRules::HasSeller(InappProductName::no_ads_offer) &&
      !PurchaseRules::HasSeller(InappProductName::no_ads_seahorse)) {
    // UserMadePurchase is left as it is, so with anyPurchaseDisablesAds on, the ad rules still
    // keep interstitials off.
    wallet->SetValue(WalletItem::NoAdsOffer, false);
  }
}

void IAPController::RestorePurchasesForIOS() {
  // Works on the current provider, whereas the restore during start-up runs only for the store.
  RestorePurchases(GetCurrent());
}

bool IAPController::CanRestorePurchases() const {
  // The dummy is excluded even when it is initialized, since it has no purchases to give back.
  return std::any_of(providers_.begin(), providers_.end(), [](const auto& p) {
    return p->GetProvderName() != IAPProviderName::dummy && p->IsInitialized();
  });
}

void IAPController::GetUSDPriceOfRub(double rub, std::function<void(double)>) {
  engine::Log::Warning(engine::Format("GetUSDPriceOfRub: сервис курсов недоступен ({0} RUB)", rub));
}

// Shows the message, then reports failure before returning, so the buyer's failure handler still
// runs and the purchase does not hang.
void IAPDummy::PurchaseProduct(const std::string& productId) {
  engine::Log::Info("IAPDummy: покупка недоступна: " + productId);
  PurchaseRules::ShowNoIAPMessage();
  onPurchaseFail_();
}

void UnconfiguredIAPProvider::Init(std::function<void(bool)> onComplete) {
  engine::Log::Info(engine::Format("IAP: провайдер {0} не настроен в этой сборке", ProviderNameText(name_)));
  // Answers at once with failure. The controller counts answers and not successes, so an
  // unconfigured provider does not hold up the choice.
  if (onComplete) onComplete(false);
}

}  // namespace tg
