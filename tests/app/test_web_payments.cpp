// The Yoomoney provider end to end: the game, pointed at a loopback payment server and in a listed
// region, sells a coin pack from the shop through the card-payment stand-in; the paid payment is granted
// once and marked delivered, and a restart grants nothing more. A payment paid while the game was closed
// is granted at the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/wallet.h"
#include "engine/prefs/player_prefs.h"
#include "tests/app/crossword_run.h"
#include "tests/monetisation/payment_test_server.h"

namespace tg {
namespace {

// Ties the two sides together: the game gets it through its environment, and the tests use it to
// add and look up that player's payments on the server.
constexpr const char* kDevice = "device-e2e";

// Each test has its own fixture object, and so its own server that starts with no payments from
// another test.
class WebPayments : public testing::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    // The last field is the price: the 199 given for coins_mid is what the shop button shows as
    // 199₽.
    server.AddItem({"coins_low", "Горсть монет", "", "75"});
    server.AddItem({"coins_mid", "Мешок монет", "", "199"});
    server.newPaymentStatus = "SUCCESS";
    // The game's children inherit these.
    setenv("TG_PAYMENT_SERVER_URL", server.BaseUrl().c_str(), 1);
    // The game signs with the same salt the server checks against; a mismatch would show up in
    // SignatureFailures.
    setenv("TG_PAYMENT_SERVER_SALT", testing::PaymentTestServer::kSalt, 1);
    setenv("TG_COUNTRY_CODE", "RU", 1);
    setenv("TG_YOOMONEY_CHECKOUT", "pay", 1);
    setenv("TG_DEVICE_ID", kDevice, 1);
  }
  // The environment belongs to the whole test process, so leftovers would send later tests' games
  // to a server that is gone. A variable added in SetUp must be added to this list too.
  void TearDown() override {
    for (const char* name : {"TG_PAYMENT_SERVER_URL", "TG_PAYMENT_SERVER_SALT", "TG_COUNTRY_CODE",
                             "TG_YOOMONEY_CHECKOUT", "TG_DEVICE_ID"})
      unsetenv(name);
    GameRun::TearDown();
  }

  testing::PaymentTestServer server;  // outlives the runs, as a remote server would
};

// Follows one payment through purchase, grant and delivery mark, then restarts on the same data to
// see that the mark holds.
TEST_P(WebPayments, ACoinPackBoughtThroughThePaymentServerIsGrantedOnceAndMarkedDelivered) {
  // The script waits for the ConsumeItem line last, so that the game does not close before the
  // server has heard of the delivery.
  ASSERT_EQ(Run(testing::kIntoFirstLevel +
                "expect-log Установлен текущий провайдер:yoomoney\n"
                "wait-hidden GameCanvas/BlockPanel\ntap OpenHelpWindow\ntap OpenRandomLetter\n"
                "wait-shown noCoinsWindow\nwait 0.2\ntap ToShop\nwait-hidden noCoinsWindow\n"
                "wait-shown shopWindow\nwait 0.2\n"
                "expect-text shopWindow/Card/coins_mid/Purchase 199₽\n"
                "tap shopWindow/Card/coins_mid/Purchase\n"
                "expect-log Yoomoney payment status: SUCCESS | ITEM_ID = coins_mid\n"
                "wait-shown thanksCoinsWindow\nexpect-log Начислено 1490 монет за coins_mid\n"
                "expect-log ConsumeItem success:coins_mid\n"),
            0)
      << output_;
  // output_ holds the latest run only, which is why the same count is 0 after the restart below.
  EXPECT_EQ(Count("Начислено"), 1) << output_;
  EXPECT_EQ(Coins(), 1490);
  ASSERT_EQ(server.Payments(kDevice).size(), 1u);
  EXPECT_TRUE(server.Payments(kDevice)[0].consumed);
  EXPECT_EQ(server.SignatureFailures(), 0);
  EXPECT_EQ(output_.find(testing::PaymentTestServer::kSalt), std::string::npos) << "the SALT is never logged";

  // The server still has the payment, but a consumed one is no longer handed out, hence 0 items.
  // The extra second gives a wrong late grant time to appear.
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Yoomoney: получены товары игрока: 0\nwait 1\n"), 0)
      << output_;
  EXPECT_EQ(Count("Начислено"), 0) << output_;
  EXPECT_EQ(Coins(), 1490);
}

TEST_P(WebPayments, APaymentPaidWhileTheGameWasClosedIsGrantedAtTheNextStart) {
  // This run gets the privacy question answered and the install set up; the next one can then
  // start straight into the aquarium.
  ASSERT_EQ(Run(testing::kAnswerPrivacy + "wait-scene AquariumScene\n"), 0) << output_;
  // Added between the runs, while no game is running, for the device id both runs use.
  server.AddPayment(kDevice, "coins_low");
  ASSERT_EQ(Run("wait-scene AquariumScene\nexpect-log Начислено 320 монет за coins_low\n"
                "wait-shown thanksCoinsWindow\nexpect-log ConsumeItem success:coins_low\n"),
            0)
      << output_;
  EXPECT_EQ(Coins(), 320);
  // Safe to read at once, because the script above has already waited for the ConsumeItem line.
  EXPECT_TRUE(server.Payments(kDevice)[0].consumed);
}

TEST_P(WebPayments, WithTheReceiptOptionOnThePurchaseWaitsForAnAddressTypedIntoTheEmailWindow) {
  ASSERT_EQ(Run(testing::kIntoFirstLevel +
                "expect-log Установлен текущий провайдер:yoomoney\n"
                "wait-hidden GameCanvas/BlockPanel\ntap OpenHelpWindow\ntap OpenRandomLetter\n"
                "wait-shown noCoinsWindow\nwait 0.2\ntap ToShop\nwait-hidden noCoinsWindow\n"
                "wait-shown shopWindow\nwait 0.3\n"
                "tap shopWindow/Card/AlterStoreEmailCheckbox/Box\n"
                "tap shopWindow/Card/coins_mid/Purchase\n"
                "wait-shown emailWindow\nwait 0.4\ntype ann\ntap emailWindow/Card/SaveEmail\n"
                "expect-log E-mail: адрес не принят\n"
                "type @example.com\ntap emailWindow/Card/SaveEmail\nwait-hidden emailWindow\n"
                "expect-log Yoomoney payment status: SUCCESS | ITEM_ID = coins_mid\n"
                "wait-shown thanksCoinsWindow\nexpect-log Начислено 1490 монет за coins_mid\n"),
            0)
      << output_;
  // Exactly one payment: the refused address must not have started another.
  EXPECT_EQ(Count("Yoomoney payment status: SUCCESS"), 1) << output_;
  EXPECT_EQ(Coins(), 1490);
  // Opened after the game has exited, and held while PlayerPrefs reads the stored address.
  const auto world = OpenData();
  EXPECT_EQ(engine::PlayerPrefs::GetString("YoomoneyEmail", ""), "ann@example.com");
}

// The language flag becomes part of the test's name, so each flag must be unique and valid in a
// gtest name.
INSTANTIATE_TEST_SUITE_P(BothLanguages, WebPayments, ::testing::ValuesIn(testing::kLanguages),
                         [](const auto& info) { return std::string(info.param.flag); });

}  // namespace
}  // namespace tg
