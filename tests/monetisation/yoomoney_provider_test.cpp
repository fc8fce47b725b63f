// The Yoomoney provider with the purchase controller and the payment-server client, against the loopback
// payment server: what a start, a purchase, a pending payment, a listed-again payment and a failed mark
// grant, the restore of an owned ad-free item, and the errors of a missing product and a bad answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetisation/iap_settings.h"
#include "monetisation/yoomoney_iap_provider.h"
#include "platform/yoomoney_checkout.h"
#include "tests/monetisation/payment_test_server.h"
#include "tests/monetisation/web_payment_fixture.h"

namespace tg {
namespace {

using testing::PaymentTestServer;
using Fault = PaymentTestServer::Fault;
using testing::kDevice;

// The tokenization screen: every purchase is paid with a token at once, unless a test cancels.
struct PayingCheckout final : platform::IYoomoneyCheckout {
  // Answers inside the call, so a purchase goes straight on to the payment request. For coins_mid
  // in roubles the token reads "tok_coins_mid,bank_card,coins_mid,RUB", the four parts the client
  // splits at the commas.
  void Tokenize(const platform::YoomoneyTokenizeArgs& a, TokenFn onToken, CancelFn) override {
    ++screens;
    onToken("tok_" + a.itemId + ",bank_card," + a.itemId + "," + a.currency);
  }
  void OpenWebView(const std::string& url) override { webViews.push_back(url); }
  int screens = 0;
  std::vector<std::string> webViews;
};

class YoomoneyProviderTest : public testing::WebPaymentTest {
 protected:
  void SetUp() override {
    WebPaymentTest::SetUp();
    // The item coins_top is left out on purpose: the test of a missing product buys it.
    for (const char* id : {"coins_low", "coins_mid", "no_ads_offer", "no_ads_seahorse"})
      server.AddItem({id, std::string("Name of ") + id, "", "99"});
    auto fake = std::make_unique<PayingCheckout>();
    checkout = fake.get();
    platform::SetYoomoneyCheckout(std::move(fake));
  }

  // The hub's start, up to the provider's first list of payments (or its failure to start).
  void Start(const std::string& salt = PaymentTestServer::kSalt) {
    Yoomoney::PaymentServerConfig config;
    config.baseUrl = server.BaseUrl();
    config.salt = salt;
    config.timeoutSeconds = 1;
    // The factory captures the config by value, so it does not depend on this function's local
    // variable. The returned pointer is for looking only; the unique_ptr goes to the hub.
    yoomoney = BuildHub<YoomoneyIAPProvider>(
        IAPProviderName::yoomoney, [config] { return std::make_unique<YoomoneyIAPProvider>(config); });
    ASSERT_NE(yoomoney, nullptr);
    // A failed start never becomes ready for restoring, so the end of the shop-list error message
    // also ends the wait. The fault tests rely on this.
    ASSERT_TRUE(Until([&] { return yoomoney->readyForRestoring() || Logged("товаров."); }));
    ASSERT_TRUE(Settle());
  }
  YoomoneyIAPProvider* Provider() const { return yoomoney; }
  // Until nothing is in flight and no status check (2 s after a payment's answer) is due.
  bool Settle() {
    // A provider that did not start may have no client, and that counts as idle.
    auto idle = [&] { return !yoomoney->core() || yoomoney->core()->pendingRequests() == 0; };
    // One answer can lead to further work: a payment to a status check, the check to a poll, the
    // poll to a mark. Each round waits for the requests and then steps 2.5 seconds, longer than
    // the two-second delay, so that the next link has time to start.
    for (int round = 0; round < 3; ++round) {
      if (!Until(idle)) return false;
      world.StepFor(2.5);
    }
    return Until(idle);
  }
  bool Logged(const std::string& text) const { return world.Logged(text); }
  std::vector<PaymentTestServer::Payment> Payments() { return server.Payments(kDevice); }
  void BackToTheGame() {
    PauseAndResume();
    ASSERT_TRUE(Settle());
  }

  PaymentTestServer server;
  PayingCheckout* checkout = nullptr;
  YoomoneyIAPProvider* yoomoney = nullptr;
};

TEST_F(YoomoneyProviderTest, AFirstStartGrantsAnUnconsumedPaymentAndMarksIt) {
  // Placed on the server before Start, so the first list after the start already holds it.
  std::string paid = server.AddPayment(kDevice, "coins_low");
  server.AddPayment(kDevice, "coins_mid", "PENDING");  // not paid: nothing for it
  Start();
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::yoomoney);
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_low));
  // Payments come back in the order they were added, so index 0 is the paid one and index 1 the
  // pending one.
  EXPECT_TRUE(Payments()[0].consumed);
  EXPECT_FALSE(Payments()[1].consumed);
  // The id is remembered on the device as well as marked on the server. The local record is what
  // prevents a second grant if the mark gets lost.
  EXPECT_TRUE(PaymentsIds().IsPaymentId(paid));
  EXPECT_TRUE(custom.empty()) << "not bought in this run";
  EXPECT_TRUE(Logged("ConsumeItem success:coins_low"));
}

TEST_F(YoomoneyProviderTest, APurchaseInThisRunGrantsOnce) {
  server.newPaymentStatus = "SUCCESS";
  Start();
  ASSERT_EQ(iap->CurrentProviderName(), IAPProviderName::yoomoney);
  // From here the fake screen pays at once, the status check reports success, and the purchase
  // closes without granting. The inventory poll then finds the payment, grants the coins, raises
  // the purchase event and marks it.
  iap->PurchaseProduct("coins_mid");
  ASSERT_TRUE(Settle());
  world.StepFor(0.5);  // the immediate poll
  ASSERT_TRUE(Settle());
  EXPECT_EQ(checkout->screens, 1);
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_mid));
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_EQ(custom[0].productId, "coins_mid");
  EXPECT_EQ(custom[0].currencyCode, "RUB");
  EXPECT_EQ(custom[0].transactionId, "pay_1");
  EXPECT_EQ(failEvents, 1) << "the purchase ends with the failure event; the poll grants";
  EXPECT_TRUE(Payments()[0].consumed);
  // The product was noted as possibly bought when the purchase began; finding its payment has to
  // clear the note.
  EXPECT_TRUE(Provider()->possiblePurchasedProducts().empty());
  // One more poll after the mark: neither the coins nor the purchase events may grow.
  BackToTheGame();
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_mid));
  EXPECT_EQ(custom.size(), 1u);
}

TEST_F(YoomoneyProviderTest, APendingPaymentGivesNoCallbackAndALaterPollFindsItPaid) {
  server.newPaymentStatus = "PENDING";
  Start();
  iap->PurchaseProduct("coins_low");
  ASSERT_TRUE(Settle());
  ASSERT_EQ(checkout->webViews.size(), 1u);  // the bank's confirmation
  // The status is asked for once and not repeated, so a payment confirmed later has to be found
  // through the inventory.
  EXPECT_EQ(server.Requests(Yoomoney::kPaymentStatusPath).size(), 1u);
  EXPECT_EQ(failEvents, 0) << "still pending: no answer at all";
  EXPECT_EQ(Coins(), 0);
  server.SetStatus("pay_1", "SUCCESS");
  // The return to the game starts a new poll. It finds the payment paid, ends the waiting purchase
  // with the failure event and grants the pack once.
  BackToTheGame();
  EXPECT_EQ(failEvents, 1);
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_low));
  EXPECT_EQ(custom.size(), 1u);
  EXPECT_TRUE(Payments()[0].consumed);
}

TEST_F(YoomoneyProviderTest, APaymentListedAgainIsNotGrantedButMarkedAgain) {
  std::string paid = server.AddPayment(kDevice, "coins_low");
  // Has to come before Start, because the first list is handled there and would grant the pack to
  // an unknown id.
  PaymentsIds().AddConsumedPayment(paid);  // granted in an earlier run whose mark did not land
  Start();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Logged("Продукт с таким paymentId[" + paid + "] уже получен"));
  // Although nothing is granted, the mark is sent again; otherwise the server would go on listing
  // the payment.
  EXPECT_TRUE(Payments()[0].consumed);
}

TEST_F(YoomoneyProviderTest, AFailedMarkIsNotGrantedTwice) {
  std::string paid = server.AddPayment(kDevice, "coins_low");
  // The fault holds for one answer: the first mark fails and the retry gets through.
  server.SetFault(Yoomoney::kMarkConsumedPath, Fault::errorAnswer, 1);
  Start();
  EXPECT_TRUE(Logged("ConsumeItem error:Internal error (500)"));
  EXPECT_TRUE(PaymentsIds().IsPaymentId(paid)) << "kept, so the next list does not grant it again";
  // The retry: a poll a while later finds it still listed and marks it, granting nothing.
  world.StepFor(IAPSettings::GetSettings().yoomoneyCheckInventoryTime + 1);
  ASSERT_TRUE(Settle());
  // The number of polls depends on how much time the waits took, so only a lower bound is checked.
  // The marks are exactly two: the one that failed and the one that landed.
  EXPECT_GE(server.Requests(Yoomoney::kNonConsumedPath).size(), 2u);
  EXPECT_EQ(server.Requests(Yoomoney::kMarkConsumedPath).size(), 2u);
  EXPECT_TRUE(Payments()[0].consumed);
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_low));
  BackToTheGame();
  EXPECT_EQ(Coins(), Pack(InappProductName::coins_low));
}

TEST_F(YoomoneyProviderTest, AnOwnedNoAdsItemIsRestored) {
  server.AddPayment(kDevice, "no_ads_offer");
  Start();
  EXPECT_TRUE(hub->Wallet()->GetValue<bool>(WalletItem::NoAdsOffer));
  // Restoring the item also records that this player has paid, in addition to turning on the
  // ad-free offer.
  EXPECT_TRUE(hub->Wallet()->GetValue<bool>(WalletItem::UserMadePurchase));
  EXPECT_TRUE(Logged("Yoomoney: продукт no_ads_offer куплен"));
  EXPECT_FALSE(Payments()[0].consumed) << "an ad-free payment stays listed: it is the proof of ownership";
  // Later answers never report it as new.
  BackToTheGame();
  EXPECT_FALSE(Logged("это новая покупка!"));
  EXPECT_TRUE(custom.empty());
}

TEST_F(YoomoneyProviderTest, AProductMissingFromTheShopItemsFails) {
  Start();
  iap->PurchaseProduct("coins_top");
  // No frame is stepped before the checks: the lookup in the loaded shop items fails inside the
  // call, before the payment screen or the server is reached.
  EXPECT_TRUE(Logged("Product [coins_top] not found!"));
  EXPECT_EQ(failEvents, 1);
  EXPECT_EQ(checkout->screens, 0);
  EXPECT_TRUE(server.Requests(Yoomoney::kNewPaymentPath).empty());
}

// One way for the start to fail and the text that must reach the log. The wrong salt has its own
// flag because the server then rejects a truly wrong signature, with no fault injected.
struct StartFault {
  const char* name;
  bool wrongSalt;
  Fault fault;
  const char* error;
};

// Lets gtest name the case in a failure message instead of printing its bytes.
void PrintTo(const StartFault& c, std::ostream* os) {
  *os << c.name;
}

// Uses WithParamInterface because the fixture already has the gtest base class; TestWithParam
// would add it a second time.
class YoomoneyStartFault : public YoomoneyProviderTest, public ::testing::WithParamInterface<StartFault> {};

TEST_P(YoomoneyStartFault, LeavesTheProviderOffWithTheErrorText) {
  const StartFault& c = GetParam();
  // Set before Start, since the shop list is requested while the provider starts.
  server.SetFault(Yoomoney::kShopItemsPath, c.fault);
  Start(c.wrongSalt ? "not-the-servers-salt" : PaymentTestServer::kSalt);
  EXPECT_TRUE(Logged("Yoomoney: ошибка при получении списка товаров."));
  EXPECT_TRUE(Logged(std::string("Yoomoney: ") + c.error));
  EXPECT_FALSE(Provider()->IsInitialized());
  // The hub keeps working after the failure: the purchases stay with the ordinary store.
  EXPECT_EQ(iap->CurrentProviderName(), IAPProviderName::store);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, YoomoneyStartFault,
    ::testing::Values(StartFault{"BadSignature", true, Fault::none, "Wrong signature (403)"},
                      StartFault{"WrongRequestId", false, Fault::wrongRequestId,
                                 "Request IDs are different!"},
                      StartFault{"MissingRequestId", false, Fault::missingRequestId, "Service Unavailable!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YoomoneyProviderConfig, AnUnconfiguredServerAnswersFalseAtOnce) {
  engine::testing::World world;
  YoomoneyIAPProvider provider{Yoomoney::PaymentServerConfig{}};
  std::vector<bool> answers;
  // Without a server address there is nothing to wait for, so the answer is given inside Init and
  // no client is created.
  provider.Init([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(provider.IsInitialized());
  EXPECT_EQ(provider.core(), nullptr);
}

}  // namespace
}  // namespace tg
