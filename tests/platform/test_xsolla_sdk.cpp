// The Xsolla stand-in against its loopback store server.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/loopback.h"
#include "engine/testing/world.h"
#include "platform/xsolla_sdk.h"
#include "tests/platform/xsolla_test_server.h"

namespace {

using platform::XsollaError;
using platform::XsollaSdk;

struct XsollaSdkTest : ::testing::Test {
  // The SDK object is shared between tests, so the address, project and timeout are set again each
  // time; the last test clears the address and relies on this.
  void SetUp() override {
    sdk().config.baseUrl = server.baseUrl();
    sdk().config.projectId = server.project;
    sdk().config.timeoutSeconds = 2;
  }
  XsollaSdk& sdk() { return XsollaSdk::Current(); }
  bool StepUntil(const std::function<bool()>& done) {
    return engine::testing::StepUntilTransfers(world, done);
  }
  // Folds both outcomes into one string, the token itself or "error " and the server's message, so
  // that a test can compare either with a single check. The result is also set as the SDK's token
  // for the calls that follow.
  std::string Login(const std::string& deviceId) {
    std::optional<std::string> token;
    sdk().AuthViaDeviceID(
        "android", "host:Linux desktop", deviceId, [&](const std::string& t) { token = t; },
        [&](const XsollaError& e) { token = "error " + e.message; });
    EXPECT_TRUE(StepUntil([&] { return token.has_value(); }));
    if (token) sdk().SetToken(*token);
    return token.value_or("");
  }
  // An empty inventory is a valid answer, so the wait is for a list to be set and not for it to
  // have items. A failed request sets an empty list, which also ends the wait.
  std::vector<platform::XsollaInventoryItem> Inventory() {
    std::optional<std::vector<platform::XsollaInventoryItem>> items;
    sdk().GetInventoryItems(
        server.project, 50, 0, [&](const auto& list) { items = list; },
        [&](const XsollaError&) { items.emplace(); });
    EXPECT_TRUE(StepUntil([&] { return items.has_value(); }));
    return items.value_or(std::vector<platform::XsollaInventoryItem>{});
  }

  // Declared before the world, so the server is still there while the world is being destroyed.
  platform::testing::XsollaTestServer server;
  engine::testing::World world;
};

TEST_F(XsollaSdkTest, APaidOrderComesIntoTheInventoryAndIsConsumed) {
  ASSERT_EQ(Login("device-1"), "tok1");
  std::vector<platform::XsollaStoreItem> catalogue;
  sdk().GetCatalog(server.project, 50, 0, "long_description", [&](const auto& list) { catalogue = list; },
                   {});
  // No error callback is given, so a failed catalogue request shows up as this wait not
  // succeeding.
  ASSERT_TRUE(StepUntil([&] { return !catalogue.empty(); }));
  ASSERT_EQ(catalogue.size(), 3u);
  EXPECT_EQ(catalogue[2].sku, "no_ads_offer");
  EXPECT_EQ(catalogue[2].price.amount, "4.99");

  std::optional<platform::XsollaOrder> order;
  sdk().PurchaseItem(server.project, "coins_low", [&](const auto& o) { order = o; }, {});
  ASSERT_TRUE(StepUntil([&] { return order.has_value(); }));
  // Creating an order grants nothing; the item arrives only once the order is paid.
  EXPECT_TRUE(Inventory().empty());
  server.Pay(order->orderId);
  // Paying the same order a second time adds another unit, which gives the quantity of 2 that is
  // consumed below.
  server.Pay(order->orderId);
  auto items = Inventory();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].sku, "coins_low");
  EXPECT_EQ(items[0].quantity, 2u);
  EXPECT_TRUE(items[0].consumable);

  bool consumed = false;
  sdk().ConsumeInventoryItem(server.project, "coins_low", 2, [&] { consumed = true; }, {});
  ASSERT_TRUE(StepUntil([&] { return consumed; }));
  // Asks the server's own record for the device: 2 bought minus 2 consumed leaves 0.
  EXPECT_EQ(server.Quantity("device-1", "coins_low"), 0u);
}

TEST_F(XsollaSdkTest, ErrorsComeAsTheServersTexts) {
  server.failLogin = true;
  EXPECT_EQ(Login("device-1"), "error login refused");
  std::optional<XsollaError> error;
  // Login has just set its error text as the token, so it is cleared before the inventory request.
  sdk().SetToken("");
  sdk().GetInventoryItems(server.project, 50, 0, {}, [&](const XsollaError& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->message, "no token");
}

TEST_F(XsollaSdkTest, WithoutAServerEveryCallFailsInALaterFrame) {
  sdk().config.baseUrl.clear();
  std::optional<XsollaError> error;
  sdk().AuthViaDeviceID("android", "d", "device-1", {}, [&](const XsollaError& e) { error = e; });
  // Even with no address to contact, the error must not arrive inside the call, so callers can
  // rely on callbacks coming after it returns.
  EXPECT_FALSE(error);
  ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
  EXPECT_EQ(error->type, "network error");
}

}  // namespace
