/*
 * Gives the web-payment providers one route to the game hub: its controller, its options and the
 * ad-free grant. The hub is looked up on each call, so a missing one yields null, false or a
 * dropped report.
 */
#include "monetisation/web_payments.h"

#include "core/game_manager.h"
#include "core/options.h"
#include "engine/core/log.h"
#include "monetisation/purchase_rules.h"

namespace tg {

IIAPController* WebPayments::Controller() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->IAPController() : nullptr;
}

bool WebPayments::IsCurrent(IAPProviderName name) {
  IIAPController* controller = Controller();
  return controller && controller->CurrentProviderName() == name;
}

bool WebPayments::Option(const char* name) {
  GameManager* hub = GameManager::Find();
  IOptions* options = hub ? hub->Options() : nullptr;
  return options && options->GetValue<bool>(name);
}

bool WebPayments::GrantAdFree(InappProductName product, IAPProviderName seller, bool showWindow,
                              const std::string& logLine) {
  // Every product other than the sea-horse one takes the plain ad-free branch, so callers must
  // pass only ad-free products.
  const bool seahorse = product == InappProductName::no_ads_seahorse;
  const bool owned = seahorse ? PurchaseRules::IsNoAdsOfferSeahorse() : PurchaseRules::IsNoAdsOffer();
  if (!owned) {
    engine::Log::Info(logLine);
    if (seahorse) {
      PurchaseRules::SetPurchasedSeahorseNoAds(AnalyticsPlace::coinShop, showWindow);
    } else {
      PurchaseRules::SetPurchasedNoAds("coinShop", showWindow);
    }
  }
  // Runs for an owned product too: a repeated grant sets no flag and logs nothing, but still
  // records the seller.
  PurchaseRules::RecordSeller(product, seller);
  return !owned;
}

void WebPayments::ReportPurchase(const CustomPurchaseEventArgs& record) {
  if (IIAPController* controller = Controller()) controller->OnCustomPurchaseCompleted()(record);
}

}  // namespace tg
