// The purchase rules of GameStateTools: whether purchases are available, the grants of
// the five products (coins, the ad-free flags, the sea-horse gift) with their analytics and thanks
// windows, the no-purchases message and the purchase window. The shop, the offers and every provider
// grant through these, so a product is granted the same way whoever sold it.
#pragma once

#include <string>

#include "core/analytics_names.h"
#include "core/i_iap_controller.h"

namespace tg {

struct PurchaseRules {
  // Purchases available: a current provider that is not the dummy (and a start not flagged offline).
  static bool IsIAP();
  static bool IsNoAdsOffer();
  static bool IsNoAdsOfferSeahorse();

  // The message window with the translation of "noIAPRestartGame".
  static void ShowNoIAPMessage();
  // The window purchaseWindow set up for the product.
  static void ShowPurchaseWindow(InappProductName product);
  // A purchase that failed: a log line only.
  static void NetworkErrorMessage(const std::string& place);

  // Analytics, "NoAdsOffer" and "UserMadePurchase", the thanks window, the banner off.
  static void SetPurchasedNoAds(const std::string& place, bool showWindow);
  // As SetPurchasedNoAds, then the sea-horse gift (through the thanks window's close when shown).
  static void SetPurchasedSeahorseNoAds(AnalyticsPlace place, bool showWindow);
  // "NoAdsOfferSeahorse" and the sea-horse aquarium unit; with its new-fish window when showWindow.
  static void SetGift(bool showWindow);
  // The pack's coins (ShopSettings::GetCoinsAmount) with its analytics, the thanks window, a cloud save.
  static void SetPurchasedCoins(AnalyticsPlace place, InappProductName product, bool showWindow);

  // Grants a purchase that no waiting purchase claimed (place coinShop), with its thanks window.
  static void DeliverPurchase(InappProductName product, bool showWindow);
  // Records which provider sold an ad-free product, so that only that provider's "not owned" clears it.
  static void RecordSeller(InappProductName product, IAPProviderName seller);
  // (RecordSeller with dummy forgets the seller.)
  static bool SoldThrough(InappProductName product, IAPProviderName seller);
  static bool HasSeller(InappProductName product);
};

}  // namespace tg
