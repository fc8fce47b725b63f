// An online start keeps what the player bought: the no-ads flags survive the purchase controller's start.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "monetisation/iap_controller.h"
#include "tests/monetisation/ad_fixture.h"

namespace tg {
namespace {

using PurchaseFlagsTest = testing::AdTest;

TEST_F(PurchaseFlagsTest, AnOnlineStartOfThePurchaseControllerKeepsTheNoAdsFlags) {
  httplib::Server server;
  server.Get("/",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  *SettingsController::Current().settings.Field(SettName::serviceSettings) =
      R"({"checkInternetUrl":"http://127.0.0.1:)" + std::to_string(port) + R"(/"})";
  Wallet().SetValue(WalletItem::NoAdsOffer, true);
  Wallet().SetValue(WalletItem::NoAdsOfferSeahorse, true);

  IAPController iap;
  iap.AddProvider(std::make_unique<IAPDummy>());
  bool completed = false;
  engine::Subscription done = iap.OnInitializeCompleted().Subscribe([&](bool) { completed = true; });
  iap.Init();
  // The dummy is initialized from the start: wait for the end of the start-up instead.
  for (int i = 0; i < 5000 && !completed; ++i) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server.stop();
  thread.join();
  ASSERT_TRUE(completed);
  EXPECT_TRUE(engine::Log::Contains("IAP: Проверка наличие интернета:True"));
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOffer));
  EXPECT_TRUE(Wallet().GetValue<bool>(WalletItem::NoAdsOfferSeahorse));
}

}  // namespace
}  // namespace tg
