// The no-ads offer's banner in the aquarium: it opens the purchase window, a purchase through the store
// stand-in removes the ads, and the banner is gone from then on, also after a restart.
#include <gtest/gtest.h>

#include <string>

#include "core/wallet.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

constexpr const char* kPanel = "OfferSlot/NoAdsOfferPanel";

class NoAdsPanel : public testing::GameRun {};

TEST_P(NoAdsPanel, TheAquariumBannerOpensThePurchaseWindowAndAPurchaseRemovesTheAds) {
  const std::string panel = kPanel;
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\nwait-shown " + panel +
                "\nwait 0.3\ntap " + panel +
                "\nwait-shown purchaseWindow\nwait 0.3\n"
                "tap purchaseWindow/Card/NoAdsPanel/Purchase\nwait-object StorePurchaseScreen\nwait 0.2\n"
                "tap StoreComplete\nwait-shown thanksNoAdWindow\nwait 0.3\n"
                "tap thanksNoAdWindow/Card/CloseButton\nwait-hidden thanksNoAdWindow\nwait-hidden " +
                panel + "\n"),
            0)
      << output_;
  {
    const auto world = OpenData();
    EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
    EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::UserMadePurchase));
  }
  // A restart: the ads stay off and the banner does not come back.
  ASSERT_EQ(
      Run("wait-scene AquariumScene\nexpect-log Восстановлена покупка: no_ads_offer, провайдер:defaultStore\n"
          "wait 1\nwait-hidden " +
          panel + "\n"),
      0)
      << output_;
  const auto world = OpenData();
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NoAdsPanel, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
