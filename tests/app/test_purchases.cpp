// Purchases end to end through the store stand-in's own purchase screen: a hint bought without coins
// leads through the no-coins window to the shop; a coin pack is credited once and stays across a
// restart; a purchase completed while the game was closed is granted at the next start; the no-ads
// offer bought in the shop ends interstitials and the banner, also after a restart; what the store account
// owns is restored at start and by the options' button.
#include <gtest/gtest.h>

#include <string>

#include "core/wallet.h"
#include "platform/store_purchasing.h"
#include "tests/app/crossword_run.h"

namespace tg {
namespace {

using testing::WordsOf;

// Into the first level, a coin hint pressed with no coins: the no-coins window, then its way to the shop.
const std::string kToShop = testing::kIntoFirstLevel +
                            "wait-hidden GameCanvas/BlockPanel\ntap OpenHelpWindow\ntap OpenRandomLetter\n"
                            "wait-shown noCoinsWindow\nwait 0.2\ntap ToShop\nwait-hidden noCoinsWindow\n"
                            "wait-shown shopWindow\nwait 0.2\n";
// The store's sheet for the card of that product, paid.
std::string BuyInStore(const std::string& product) {
  return "tap shopWindow/Card/" + product +
         "/Purchase\nwait-object StorePurchaseScreen\nwait 0.2\n"
         "tap StoreComplete\n";
}

class Purchases : public testing::GameRun {
 protected:
  std::string StoreFile() const { return (dataDir() / "store-standin.json").string(); }
  // Levels from..to played whole, Next pressed after each.
  std::string Levels(int from, int to) const {
    std::string s;
    for (int n = from; n <= to; ++n) {
      if (n == 6)
        s += "wait-shown HintsTip/MainPanel\nwait 0.2\ntap HintsTip/MainPanel/Card/CloseButton\n"
             "wait-hidden HintsTip/MainPanel\n";
      for (const std::string& word : WordsOf(GetParam(), n).board) s += "swipe-word " + word + "\n";
      s += testing::NextAfterLevel(n);
      s += "expect-log Загружаем уровень " + std::to_string(n + 1) + "...\nwait-object ButtonShuffle\n";
    }
    return s;
  }
};

TEST_P(Purchases, AHintWithoutCoinsOpensTheNoCoinsWindowWhichLeadsToTheShop) {
  ASSERT_EQ(
      Run(kToShop + "expect-text shopWindow/Card/coins_low/Title 320\n"
                    "expect-text shopWindow/Card/coins_low/Purchase $0.99\n"
                    // Cancelled, then declined in the store's sheet: nothing is granted.
                    "tap shopWindow/Card/coins_low/Purchase\nwait-object StorePurchaseScreen\nwait 0.2\n"
                    "tap StoreCancel\nexpect-log PurchaseFailureReason: UserCancelled\nwait 0.3\n"
                    "tap shopWindow/Card/coins_low/Purchase\nwait-object StorePurchaseScreen\nwait 0.2\n"
                    "tap StoreFail\nexpect-log PurchaseFailureReason: PaymentDeclined\nwait 0.3\n"
                    "tap shopWindow/Card/ButtonClose\nwait-hidden shopWindow\n"),
      0)
      << output_;
  EXPECT_EQ(Count("Начислено"), 0) << output_;
  EXPECT_EQ(Coins(), 0);
}

TEST_P(Purchases, ACoinPackBoughtInTheStoreIsCreditedOnceAndStaysAcrossARestart) {
  ASSERT_EQ(Run(kToShop + BuyInStore("coins_mid") +
                "wait-shown thanksCoinsWindow\nexpect-log Начислено 1490 монет за coins_mid\n"
                "wait 0.3\ntap thanksCoinsWindow/Card/CloseButton\nwait-hidden thanksCoinsWindow\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Начислено"), 1) << output_;
  EXPECT_EQ(Coins(), 1490);
  // After a restart the coins are there and nothing is granted again; a hint spends them.
  ASSERT_EQ(Run("wait-scene AquariumScene\ntap PlayButton\nwait-scene GameScene\nwait-object ButtonShuffle\n"
                "expect-log Store: started\ntap OpenHelpWindow\ntap OpenRandomLetter\n"
                "wait-hidden HelpWindow\nwait 1\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Начислено"), 0) << output_;
  EXPECT_EQ(Coins(), 1490 - 60) << "the hint paid from the bought coins";
}

TEST_P(Purchases, APurchaseCompletedWhileTheGameWasClosedIsGrantedAtTheNextStart) {
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\n"), 0) << output_;
  std::string error;
  ASSERT_TRUE(platform::StorePurchasing::RecordCompletedPurchase(StoreFile(), "coins_top", error)) << error;
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Начислено 4900 монет за coins_top\n"
                "wait-shown thanksCoinsWindow\n"),
            0)
      << output_;
  EXPECT_EQ(Coins(), 4900);
  // The main menu's shop button opens the shop.
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Store: started\nwait 1\ntap ShopButton\n"
                "wait-shown shopWindow\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Начислено"), 0) << output_;
  EXPECT_EQ(Coins(), 4900);
}

TEST_P(Purchases, TheNoAdsOfferBoughtInTheShopEndsInterstitialsAndTheBannerAcrossARestart) {
  ASSERT_EQ(
      Run(kToShop + BuyInStore("no_ads_offer") +
          "wait-shown thanksNoAdWindow\nwait 0.3\ntap thanksNoAdWindow/Card/CloseButton\n"
          "wait-hidden thanksNoAdWindow\nwait 0.5\ntap shopWindow/Card/ButtonClose\nwait-hidden shopWindow\n"
          "wait 0.5\ntap CloseHelpWindow\nwait-hidden HelpWindow\n" +
          Levels(1, 4) + "wait-hidden MediationBanner\nwait-hidden AdPanel\n"),
      0)
      << output_;
  EXPECT_EQ(Count("все условия выполнены"), 0) << output_;
  {
    const auto world = OpenData();
    EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
  }
  ASSERT_EQ(Run("wait-scene AquariumScene\ntap PlayButton\nwait-scene GameScene\nwait-object ButtonShuffle\n"
                "expect-log Восстановлена покупка: no_ads_offer, провайдер:defaultStore\n" +
                Levels(5, 6) + "wait-hidden MediationBanner\nwait-hidden AdPanel\n"),
            0)
      << output_;
  EXPECT_EQ(Count("все условия выполнены"), 0) << output_;
  EXPECT_GE(Count("Юзер покупал noAdsOffer, интерстишиалы отключены"), 1) << output_;
  const auto world = OpenData();
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
  EXPECT_EQ(Wallet().GetValue<int>(WalletItem::InterstitialCounter), 0);
}

TEST_P(Purchases, WhatTheStoreAccountOwnsIsRestoredAtStartAndByTheOptionsButton) {
  // Bought on another install: the account owns the offer, with nothing left to deliver.
  std::filesystem::create_directories(dataDir());
  std::ofstream(StoreFile()) << R"({"owned":["no_ads_offer"],"pending":[],"next":2})";
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\n"
                "expect-log Восстановлена покупка: no_ads_offer, провайдер:defaultStore\n"
                "tap OptionsButton\nwait-shown RestorePurchases\nwait 0.3\ntap RestorePurchases\n"
                "expect-log Список зарегистрированных продуктов:\n"),
            0)
      << output_;
  EXPECT_EQ(Count("Восстановлена покупка: no_ads_offer"), 2) << output_;
  EXPECT_EQ(Count("Начислено"), 0) << output_;
  const auto world = OpenData();
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Purchases, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
