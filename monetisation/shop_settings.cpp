/*
 * Gives the fixed coin amounts shared by the purchase grant, the shop rows and the thanks window,
 * so all three agree.
 */
#include "monetisation/shop_settings.h"

namespace tg {

int ShopSettings::GetCoinsAmount(InappProductName product) {
  switch (product) {
    case InappProductName::coins_low:
      return 320;
    case InappProductName::coins_mid:
      return 1490;
    case InappProductName::coins_top:
      return 4900;
    default:
      return 0;
  }
}

}  // namespace tg
