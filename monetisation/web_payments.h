// What the two web-payment providers (Xsolla, Yoomoney) share: they grant products themselves, so both
// reach the controller and the grant rules the same way.
#pragma once

#include <string>

#include "core/i_iap_controller.h"
#include "core/purchase_events.h"

namespace tg {

struct WebPayments {
  // The hub's purchase controller, or null without a hub.
  static IIAPController* Controller();
  static bool IsCurrent(IAPProviderName name);
  // A boolean option of the hub's "Options"; false without a hub.
  static bool Option(const char* name);
  // Grants the ad-free product with `logLine` unless its flag is already set, and records `seller` as the
  // one that sold it (whichever provider is current), so that only its "not owned" clears the flag.
  // True when it was granted now.
  static bool GrantAdFree(InappProductName product, IAPProviderName seller, bool showWindow,
                          const std::string& logLine);
  // The statistics' and analytics' event for a purchase made in this run.
  static void ReportPurchase(const CustomPurchaseEventArgs& record);
};

}  // namespace tg
