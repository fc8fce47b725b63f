// The payment test screen against the loopback payment server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/develop_mode.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/loopback.h"
#include "engine/testing/world.h"
#include "monetisation/yoomoney_core.h"
#include "monetisation/yoomoney_example.h"
#include "tests/monetisation/payment_test_server.h"

namespace tg::testing {
namespace {

// Checks who may use the payment test screen and what it shows. The fixture puts a client and the
// screen into one world and presses the request button by calling RequestItems; the server's
// record of requests and payments, the log and the scene objects then tell what happened. The
// parameterised test tries the four mixes of developer mode and sandbox. The two screen tests run
// in the allowed mode and look at the button, the item list and the log. Server data must be in
// place before the request, and Settle must follow it before results are read.
struct ExampleCase {
  const char* name;
  bool developMode;
  bool sandbox;
  bool allowed;
};

// Found by gtest through the argument's type, so a failure shows the case's name instead of its
// raw bytes.
void PrintTo(const ExampleCase& c, std::ostream* os) {
  *os << c.name;
}

class YoomoneyExampleTest : public ::testing::TestWithParam<ExampleCase> {
 protected:
  void Start(bool developMode, bool sandbox) {
    // The mode is set before the components exist, so they see the right one from their first
    // frame on.
    DevelopMode::TurnDevelopMode(developMode);
    engine::GameObject* coreObject = engine::GameObject::Create("YoomoneyCore");
    core = coreObject->AddComponent<Yoomoney::YoomoneyCore>();
    core->config.baseUrl = server.BaseUrl();
    core->config.salt = PaymentTestServer::kSalt;
    core->config.timeoutSeconds = 0.5;
    core->gameId = 515;
    core->sandbox = sandbox;
    core->lookUpCountry = false;
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    example = screen->AddComponent<YoomoneyExample>();
    requestButton = engine::GameObject::Create("RequestItemsButton", screen);
    example->requestItemsButton = requestButton;
    example->buttonsPanel = engine::GameObject::Create("ButtonsPanel", screen);
    // Runs the components' first frame, after the config and the object references are filled in.
    world.Step();
  }
  bool StepUntil(const std::function<bool()>& done) {
    return engine::testing::StepUntilTransfers(world, done);
  }
  // The order matters: before the screen has found the client nothing is in flight, so waiting on
  // the requests alone would end at once.
  bool Settle() {
    world.StepFor(1.5);  // the screen's once-a-second look for the client
    return StepUntil([&] { return core->pendingRequests() == 0; });
  }

  // Declared before the world and so destroyed after it, which keeps the server up while the
  // world's objects are torn down.
  PaymentTestServer server;
  engine::testing::World world;
  Yoomoney::YoomoneyCore* core = nullptr;
  YoomoneyExample* example = nullptr;
  engine::GameObject* requestButton = nullptr;
};

// Marking payments consumed without granting them loses them: only a developer in the sandbox may.
TEST_P(YoomoneyExampleTest, MarksPaidPaymentsConsumedOnlyInDeveloperModeAndTheSandbox) {
  const ExampleCase& c = GetParam();
  // The saved id has to be the one the payment below is made for, or the inventory would come back
  // empty in the allowed case as well.
  engine::PlayerPrefs::SetString("DeviceUniqueIdentifier", "device-1");
  server.AddPayment("device-1", "coins_low");
  Start(c.developMode, c.sandbox);
  ASSERT_TRUE(Settle());
  example->RequestItems();
  ASSERT_TRUE(Settle());
  // In a refused mode nothing may be sent at all, not even the reading of the lists.
  EXPECT_EQ(server.Requests(Yoomoney::kNonConsumedPath).size(), c.allowed ? 1u : 0u);
  EXPECT_EQ(server.Requests(Yoomoney::kShopItemsPath).size(), c.allowed ? 1u : 0u);
  EXPECT_EQ(server.Payments("device-1")[0].consumed, c.allowed);
}

INSTANTIATE_TEST_SUITE_P(Modes, YoomoneyExampleTest,
                         ::testing::Values(ExampleCase{"DeveloperInSandbox", true, true, true},
                                           ExampleCase{"DeveloperLive", true, false, false},
                                           ExampleCase{"PlayerInSandbox", false, true, false},
                                           ExampleCase{"PlayerLive", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own for tests without a parameter. They must not call GetParam, which is valid
// only in TEST_P tests.
class YoomoneyExampleScreenTest : public YoomoneyExampleTest {};

TEST_F(YoomoneyExampleScreenTest, TheRequestButtonComesBackOnlyAfterAnError) {
  server.AddItem({"coins_low", "Горсть монет", "100 монет", "75"});
  server.AddItem({"coins_mid", "Мешок монет", "500 монет", "199"});
  Start(true, true);
  // The fault lasts for one answer: the first request fails and brings the button back, the second
  // gets both items.
  server.SetFault(Yoomoney::kShopItemsPath, PaymentTestServer::Fault::malformedBody, 1);
  example->RequestItems();
  // Checked before a frame is stepped: the button goes away in the press itself, so it cannot be
  // pressed twice while a request runs.
  EXPECT_FALSE(requestButton->activeSelf());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(requestButton->activeSelf());
  EXPECT_TRUE(world.Logged("Yoomoney GetShopItems Error While Sending: Service Unavailable!"));
  example->RequestItems();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(requestButton->activeSelf());
  EXPECT_EQ(example->buttonsPanel->childCount(), 2u);
  EXPECT_TRUE(
      world.Logged("Yoomoney ITEM_ID: coins_mid | NAME: Мешок монет | DESCRIPTION: 500 монет | PRICE: 199"));
}

TEST_F(YoomoneyExampleScreenTest, AServerWithNoItemsGivesNoButtonsAndTheHeaderAlone) {
  // The server has been given no items. An empty list is still a success, so the success header is
  // logged with no item lines after it.
  Start(true, true);
  example->RequestItems();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(example->buttonsPanel->childCount(), 0u);
  EXPECT_TRUE(world.Logged("Yoomoney GetShopItems SUCCESS\n"));
  EXPECT_FALSE(world.Logged("Yoomoney ITEM_ID"));
}

}  // namespace
}  // namespace tg::testing
