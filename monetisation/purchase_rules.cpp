/*
 * Grants purchased products and answers what the player owns and who sold it. DeliverPurchase
 * picks the grant by product; each grant sends its analytics, writes wallet flags or coins, and
 * opens a thanks window when asked. The ad-free grants also record the current provider in a JSON
 * map kept in the player prefs, which SoldThrough and HasSeller read back. Wallet flags and the
 * seller map are separate stores, so a change to one does not touch the other.
 */
#include "monetisation/purchase_rules.h"

#include <map>

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/i_ad_controller.h"
#include "core/proxy.h"
#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "monetisation/hub_reads.h"
#include "monetisation/shop_settings.h"
#include "monetisation/shop_windows.h"
#include "ui/message_window.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {

// Which provider sold each ad-free product: {"no_ads_offer": "defaultStore", …}.
constexpr const char* kSellers = "IAPProductSellers";

using namespace hub_reads;

void Send(const std::string& name, AnalyticsData* data = nullptr) {
  if (IAnalyticsController* analytics = GameManager::Instance().AnalyticsController())
    analytics->LogCustomEvent(name, data, nullptr);
}
// A snapshot of the player's state at the moment of the call, so the grants build it before they
// write the wallet. The two ad counters go in as numbers, the other values as text.
AnalyticsData OfferData(const std::string& place) {
  return AnalyticsData{{"place", place},
                       {"level", std::to_string(CurrentLevel())},
                       {"coins", std::to_string(Counter(WalletItem::Coins))},
                       {"interstitialCounter", Counter(WalletItem::InterstitialCounter)},
                       {"rewardedCounter", Counter(WalletItem::RewardedCounter)},
                       {"foundWordsRecord", std::to_string(Counter(WalletItem::FoundWordsRecord))}};
}
void BannerOff() {
  if (IAdController* ads = GameManager::Instance().AdController()) ads->TurnBanner(false);
}
// NoAdsOffer is the flag that IsNoAdsOffer reads, and both ad-free products set it. Without a
// wallet neither flag is written.
void SetNoAdsFlags() {
  IWallet* wallet = HubWallet();
  if (!wallet) return;
  engine::PrefsBatch batch;  // both flags or neither
  wallet->SetValue(WalletItem::NoAdsOffer, true);
  wallet->SetValue(WalletItem::UserMadePurchase, true);
}
// A missing purchase service reads as dummy, which RecordSeller takes as an order to forget the
// seller.
IAPProviderName CurrentSeller() {
  IIAPController* iap = GameManager::Instance().IAPController();
  return iap ? iap->CurrentProviderName() : IAPProviderName::dummy;
}

// Wraps the map in a record so that it can be written and read as JSON.
struct Sellers {
  std::map<std::string, std::string> sellers;
  TG_RECORD(sellers)
};

// An absent or empty entry gives an empty map without any parsing, so callers treat it as no
// sellers recorded.
std::map<std::string, std::string> ReadSellers() {
  Sellers record;
  const std::string text = engine::PlayerPrefs::GetString(kSellers, "");
  if (!text.empty()) (void)engine::FromJsonOverwrite(text, record);
  return record.sellers;
}

}  // namespace

// False in three cases: no purchase service, a service with no current provider, or the dummy as
// the provider. The current provider is checked before its name is asked for.
bool PurchaseRules::IsIAP() {
  IIAPController* iap = GameManager::Instance().IAPController();
  if (!iap) return false;
  if (!iap->GetCurrent()) {
    engine::Log::Info("Не установлен текущий продавец!");
    return false;
  }
  return iap->CurrentProviderName() != IAPProviderName::dummy;
}

bool PurchaseRules::IsNoAdsOffer() {
  return Flag(WalletItem::NoAdsOffer);
}

bool PurchaseRules::IsNoAdsOfferSeahorse() {
  return Flag(WalletItem::NoAdsOfferSeahorse);
}

// The text is set before the window is shown. Content that lacks a MessageWindow is destroyed
// here, since it would otherwise stay behind with nothing to own or show it.
void PurchaseRules::ShowNoIAPMessage() {
  const std::string text = Translate("noIAPRestartGame");
  engine::Log::Info("ShowNoIAPMessage: " + text);
  engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::messageWindow);
  MessageWindow* message = content ? content->GetComponent<MessageWindow>() : nullptr;
  if (!message) {
    if (content) engine::Destroy(content);
    return;
  }
  message->SetMessage(text);
  WindowsManager::instance().CreateWindow(content).Show();
}

void PurchaseRules::ShowPurchaseWindow(InappProductName product) {
  if (!OpenPurchaseWindow(product))
    engine::Log::Warning("ShowPurchaseWindow: окно покупки недоступно для " + ToString(product));
}

void PurchaseRules::NetworkErrorMessage(const std::string& place) {
  engine::Log::Info("NetworkErrorMessage: " + place);
}

// The analytics data is taken first, so it describes the player before the purchase. The seller is
// whichever provider is current at the time of the grant. The banner goes off whether or not a
// thanks window was asked for or could open.
void PurchaseRules::SetPurchasedNoAds(const std::string& place, bool showWindow) {
  AnalyticsData data = OfferData(place);
  Send(std::string(ToString(AnalyticsEventName::activateNoAdsOffer)), &data);
  Send(std::string(ToString(AnalyticsEventName::purchaseNoAdsOffer)));
  SetNoAdsFlags();
  RecordSeller(InappProductName::no_ads_offer, CurrentSeller());
  if (showWindow) OpenThanksNoAdWindow({});
  BannerOff();
}

// Sets the same NoAdsOffer flag as the plain offer, and the gift is added on top. If the thanks
// window opens, closing it runs SetGift(true). If no window is wanted, or OpenThanksNoAdWindow
// returns false, SetGift(false) runs here, so a window that fails to open does not cost the player
// the gift.
void PurchaseRules::SetPurchasedSeahorseNoAds(AnalyticsPlace place, bool showWindow) {
  AnalyticsData data = OfferData(std::string(ToString(place)));
  Send(std::string(ToString(AnalyticsEventName::activateNoAdsOffer)), &data);
  Send(std::string(ToString(AnalyticsEventName::purchaseNoAdsOfferSeaHorse)));
  SetNoAdsFlags();
  RecordSeller(InappProductName::no_ads_seahorse, CurrentSeller());
  // The gift comes with the thanks window's close; without a window at once.
  if (!showWindow || !OpenThanksNoAdWindow([] { SetGift(true); })) SetGift(false);
  BannerOff();
}

// The wallet flag is what IsNoAdsOfferSeahorse reads later; the aquarium part is told separately,
// and is told even when there is no wallet.
void PurchaseRules::SetGift(bool showWindow) {
  if (IWallet* wallet = HubWallet()) wallet->SetValue(WalletItem::NoAdsOfferSeahorse, true);
  GameManager::Parts().SetSeahorseOwned(true, showWindow);
}

// Without a wallet nothing happens: no analytics, no coins, no window. The event data is built
// before the coins are added, so a player with 100 coins who buys coins_low is reported with coins
// 100 and addCoins 320, and ends with 420.
void PurchaseRules::SetPurchasedCoins(AnalyticsPlace, InappProductName product, bool showWindow) {
  IWallet* wallet = HubWallet();
  if (!wallet) return;
  const int amount = ShopSettings::GetCoinsAmount(product);
  AnalyticsData data{{"level", std::to_string(CurrentLevel())},
                     {"coins", std::to_string(wallet->GetWalletItem(WalletItem::Coins))},
                     {"addCoins", std::to_string(amount)},
                     {"interstitialCounter", Counter(WalletItem::InterstitialCounter)},
                     {"rewardedCounter", Counter(WalletItem::RewardedCounter)},
                     {"foundWordsRecord", std::to_string(Counter(WalletItem::FoundWordsRecord))}};
  // Two events per purchase: the one ending in "Full" carries the data, the other is the bare
  // name.
  Send("purchase_" + ToString(product) + "Full", &data);
  Send("purchase_" + ToString(product));
  {
    engine::PrefsBatch batch;  // the coins and the purchase mark together
    wallet->SetValue(WalletItem::UserMadePurchase, true);
    wallet->AddWalletItem(WalletItem::Coins, amount);
  }
  engine::Log::Info(engine::Format("Начислено {0} монет за {1}", amount, ToString(product)));
  if (showWindow) OpenThanksCoinsWindow(product);
  // Comes after the batch, so the save is asked for when the wallet already holds the new coins.
  if (GameStateTools* tools = GameManager::Instance().GameStateTools()) tools->SaveToCoud();
}

// Uses coinShop as the place because no button is known to have started this purchase. The value
// none grants nothing.
void PurchaseRules::DeliverPurchase(InappProductName product, bool showWindow) {
  engine::Log::Info("IAP: выдаём покупку " + ToString(product));
  switch (product) {
    case InappProductName::coins_low:
    case InappProductName::coins_mid:
    case InappProductName::coins_top:
      SetPurchasedCoins(AnalyticsPlace::coinShop, product, showWindow);
      break;
    case InappProductName::no_ads_offer:
      SetPurchasedNoAds(std::string(ToString(AnalyticsPlace::coinShop)), showWindow);
      break;
    case InappProductName::no_ads_seahorse:
      SetPurchasedSeahorseNoAds(AnalyticsPlace::coinShop, showWindow);
      break;
    case InappProductName::none:
      break;
  }
}

// Only products that stay owned get a seller; coin packs and none are ignored. The whole map is
// read, changed and written back, so the other product's entry survives. Passing dummy removes the
// entry, which means dummy itself is not stored as a seller.
void PurchaseRules::RecordSeller(InappProductName product, IAPProviderName seller) {
  if (IsConsumable(product) || product == InappProductName::none) return;
  std::map<std::string, std::string> sellers = ReadSellers();
  if (seller == IAPProviderName::dummy)
    sellers.erase(ToString(product));
  else
    sellers[ToString(product)] = ProviderNameText(seller);
  engine::PlayerPrefs::SetString(kSellers, engine::ToJson(Sellers{std::move(sellers)}));
}

// False both when another provider sold the product and when no seller is recorded; HasSeller
// tells those two cases apart.
bool PurchaseRules::SoldThrough(InappProductName product, IAPProviderName seller) {
  const auto sellers = ReadSellers();
  auto it = sellers.find(ToString(product));
  return it != sellers.end() && it->second == ProviderNameText(seller);
}

bool PurchaseRules::HasSeller(InappProductName product) {
  return ReadSellers().count(ToString(product)) > 0;
}

}  // namespace tg
