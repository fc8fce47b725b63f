// The payment-server client against the loopback payment server.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/hash/md5.h"
#include "engine/scene/game_object.h"
#include "engine/testing/loopback.h"
#include "engine/testing/world.h"
#include "monetisation/yoomoney_core.h"
#include "platform/yoomoney_checkout.h"
#include "tests/monetisation/payment_test_server.h"

namespace tg::testing {
namespace {

using Yoomoney::YoomoneyCore;
using Fault = PaymentTestServer::Fault;

// The tokenization screen and web view, answered by the test.
struct FakeCheckout final : platform::IYoomoneyCheckout {
  // Keeps both callbacks without calling them, so a purchase stays open until the test calls
  // onToken or onCancel. That lets a test look at the arguments first and choose the outcome.
  void Tokenize(const platform::YoomoneyTokenizeArgs& a, TokenFn token, CancelFn cancel) override {
    args = a;
    onToken = std::move(token);
    onCancel = std::move(cancel);
    ++screens;
  }
  // Opens nothing; the addresses are kept in order so that a test can compare them.
  void OpenWebView(const std::string& url) override { webViews.push_back(url); }
  platform::YoomoneyTokenizeArgs args;
  TokenFn onToken;
  CancelFn onCancel;
  int screens = 0;
  std::vector<std::string> webViews;
};

class YoomoneyCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeCheckout>();
    // The platform takes ownership in the next line, so the raw pointer has to be taken before the
    // move.
    checkout = fake.get();
    platform::SetYoomoneyCheckout(std::move(fake));
    server.AddItem({"coins_low", "Горсть монет", "100 монет", "75"});
    // Placed between the coin packs on purpose to the order test: sorting by id or by price would
    // move it to the end. Its description holds the word "error", which must not make a good
    // answer look like a failure.
    server.AddItem({"no_ads_offer", "Без рекламы", "No error messages, no ads", "299"});
    server.AddItem({"coins_mid", "Мешок монет", "500 монет", "199"});
    core = MakeCore(server.BaseUrl());
  }

  // Makes a client on its own object and fills in its fields before the step, because Start runs
  // in that step and reads them. The country lookup is off, so the requests a test counts or waits
  // for are its own. The half-second time-out keeps the slow-reply case short.
  YoomoneyCore* MakeCore(const std::string& baseUrl) {
    engine::GameObject* go = engine::GameObject::Create("YoomoneyCore");
    auto* c = go->AddComponent<YoomoneyCore>();
    c->config.baseUrl = baseUrl;
    c->config.salt = PaymentTestServer::kSalt;
    c->config.timeoutSeconds = 0.5;
    c->config.geoUrl = server.BaseUrl() + "/line/?fields=countryCode";
    c->config.countryFallbackUrl = "";
    c->gameId = 515;
    c->lookUpCountry = false;
    world.Step();  // Start
    return c;
  }

  // Frames until the predicate holds; real time goes by a millisecond a frame for the transfers, and the
  // bound keeps a broken test from waiting long.
  bool StepUntil(const std::function<bool()>& done) {
    return engine::testing::StepUntilTransfers(world, done);
  }
  // Frames until no request is in flight.
  bool Settle() {
    return StepUntil([&] { return core->pendingRequests() == 0; });
  }

  // Asks for the shop items and waits for either callback. An empty optional means success; the
  // separate flag tells that apart from no answer at all, which fails the expectation on the wait.
  std::optional<std::string> ShopItemsError() {
    std::optional<std::string> error;
    bool done = false;
    core->GetShopItems(
        "RUB", [&](const auto&) { done = true; },
        [&](const std::string& e) {
          error = e;
          done = true;
        });
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return error;
  }

  PaymentTestServer server;  // outlives the world, as a remote server would
  engine::testing::World world;
  // Owned by the platform after SetUp; this pointer is just for looking at what the client asked
  // of the screen.
  FakeCheckout* checkout = nullptr;
  YoomoneyCore* core = nullptr;
};

// The signature is built in three steps: the lower-case MD5 of the body, then the upper-case MD5
// of the game id followed by the salt ("515" + salt here), then the upper-case MD5 of the two
// joined. The letter case of the inner hashes matters, since they are hashed again as text.
TEST(YoomoneySign, IsTheMd5OfTheBodysMd5AndTheGamesSaltedMd5) {
  const std::string body = R"({"request_id":"abcde","game_id":515})";
  const std::string salt = "0123456789012345678901234567890123456x";
  std::string a = engine::Md5Hex(body, /*lowerCase=*/true);
  std::string b = engine::Md5Hex("515" + salt);
  std::string sign = YoomoneyCore::GetSign(body, 515, salt);
  EXPECT_EQ(sign, engine::Md5Hex(a + b));
  EXPECT_EQ(sign, YoomoneyCore::GetSign(body, 515, salt));
  EXPECT_EQ(sign.size(), 32u);
  EXPECT_EQ(sign.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // The same body and salt under another game id must give another signature, which shows that the
  // id takes part.
  EXPECT_NE(sign, YoomoneyCore::GetSign(body, 111, salt));
}

TEST(YoomoneySign, HashesCharactersOutsideAsciiAsQuestionMarks) {
  // "ё" and "я" are two bytes each in UTF-8, one "?" each in the hashed text; the emoji is four bytes.
  EXPECT_EQ(YoomoneyCore::CreateMD5("{\"user_email\":\"ёя@почта.рф\"}"),
            engine::Md5Hex("{\"user_email\":\"??@?????.??\"}"));
  // The literal is in two pieces because b is a hex digit: written together, the last escape would
  // swallow it. The four bytes of the emoji must become a single question mark, not one per byte.
  EXPECT_EQ(YoomoneyCore::CreateMD5("a\xF0\x9F\x90\x9F"
                                    "b"),
            engine::Md5Hex("a?b"));
}

TEST(YoomoneyRequestId, IsFiveToNineLettersOrDigits) {
  // The id is random in length and content, so one draw would prove little; 200 draws make a wrong
  // bound or a stray character likely to show.
  for (int i = 0; i < 200; ++i) {
    std::string id = YoomoneyCore::RandomRequesId();
    EXPECT_GE(id.size(), 5u);
    EXPECT_LE(id.size(), 9u);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << id;
  }
}

// The answer is trimmed and upper-cased, then accepted if exactly two ASCII letters remain: " De "
// becomes "DE". Anything else gives an empty string, so an error page or a full country name never
// passes for a code.
TEST(YoomoneyCountry, AcceptsOnlyTwoLetters) {
  EXPECT_EQ(YoomoneyCore::ReadCountry("ru\n"), "RU");
  EXPECT_EQ(YoomoneyCore::ReadCountry(" De "), "DE");
  EXPECT_EQ(YoomoneyCore::ReadCountry("R"), "");
  EXPECT_EQ(YoomoneyCore::ReadCountry(""), "");
  EXPECT_EQ(YoomoneyCore::ReadCountry("RUS"), "");
  EXPECT_EQ(YoomoneyCore::ReadCountry("r1"), "");
  EXPECT_EQ(YoomoneyCore::ReadCountry("<html>"), "");
  // A check of the length in bytes alone would let this through, hence the need to test the
  // characters too.
  EXPECT_EQ(YoomoneyCore::ReadCountry("\xD0\xAF"), "");  // one Cyrillic letter, two bytes
}

TEST(YoomoneyEmail, IsTrimmedAndCappedOnACharactersEdge) {
  EXPECT_EQ(YoomoneyCore::CleanEmail("  a@b.ru \n"), "a@b.ru");
  // This is 257 bytes long: 253 letters, then two characters of two bytes each. The first "ё"
  // takes bytes 254 and 255, so a cut between them would leave a broken character; it is dropped
  // whole instead.
  std::string longMail = std::string(253, 'a') + "ёё";
  std::string clean = YoomoneyCore::CleanEmail(longMail);
  EXPECT_EQ(clean, std::string(253, 'a'));  // the cut would split the first "ё"
  EXPECT_LE(YoomoneyCore::CleanEmail(std::string(400, 'x')).size(), Yoomoney::kEmailLimit);
}

TEST(YoomoneyParse, CountsTheLeavesOfANestedObject) {
  int count = 0;
  // The counter is passed by reference and added to, so it has to start at zero. The leaves are a,
  // c, e and f: nested objects are entered and not counted themselves, while the array f counts as
  // one.
  YoomoneyCore::ParseJSON(0, engine::ParseJson(R"({"a":1,"b":{"c":"x","d":{"e":true}},"f":[1,2]})").value(),
                          count);
  EXPECT_EQ(count, 4);
}

TEST_F(YoomoneyCoreTest, ShopItemsComeInTheServersOrderAndADescriptionWithErrorIsNoError) {
  std::vector<Yoomoney::ShopItemData> items;
  std::optional<std::string> error;
  core->GetShopItems(
      "RUB", [&](const auto& list) { items = list; }, [&](const std::string& e) { error = e; });
  // Waiting for the items or an error lets a failed request end the wait early, and the next line
  // then prints its text.
  ASSERT_TRUE(StepUntil([&] { return !items.empty() || error; }));
  EXPECT_FALSE(error) << *error;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].item_id, "coins_low");
  EXPECT_EQ(items[0].name, "Горсть монет");
  EXPECT_EQ(items[1].item_id, "no_ads_offer");
  EXPECT_EQ(items[1].description, "No error messages, no ads");
  EXPECT_EQ(items[2].price, "199");
  // The request's fields in their order, signed over exactly its text.
  auto sent = server.Requests(Yoomoney::kShopItemsPath);
  ASSERT_EQ(sent.size(), 1u);
  auto body = engine::ParseJson(sent[0].body).value();
  std::vector<std::string> keys;
  // Walks the parsed body to get the key order, which works because the parser keeps the keys as
  // they were written.
  for (const auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"request_id", "game_id", "provider_id", "lang", "currency"}));
  EXPECT_EQ(body["lang"], "RU");
  EXPECT_EQ(body["currency"], "RUB");
  EXPECT_EQ(body["game_id"], 515);
  // The signature is recomputed from the raw text that arrived, not from the parsed body: writing
  // the JSON anew could change its bytes and so the hash.
  EXPECT_EQ(sent[0].sign, YoomoneyCore::GetSign(sent[0].body, 515, PaymentTestServer::kSalt));
  EXPECT_EQ(server.SignatureFailures(), 0);
  EXPECT_EQ(sent[0].query, "");
}

TEST_F(YoomoneyCoreTest, TheSandboxAddsItsQuery) {
  // Set after the client has started, so the flag has to be read when a request is sent. The
  // answer itself does not matter here.
  core->sandbox = true;
  ShopItemsError();
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].query, "true");
}

// One way for the server to misbehave and what the client must report. The error has three forms:
// no value for success, an exact text, or an empty text when some message must come but its
// wording belongs to the transfer layer.
struct FaultCase {
  const char* name;
  Fault fault;
  std::optional<std::string> error;  // nothing: the answer is read as usual
};

// Takes the parameter through WithParamInterface, since YoomoneyCoreTest already derives from the
// gtest base class and TestWithParam would bring in a second one.
struct YoomoneyFaultTest : YoomoneyCoreTest, ::testing::WithParamInterface<FaultCase> {};

TEST_P(YoomoneyFaultTest, GivesTheErrorText) {
  const FaultCase& c = GetParam();
  // The client already exists at this point, but it has sent nothing yet, so the fault meets its
  // first request.
  server.SetFault(Yoomoney::kShopItemsPath, c.fault);
  std::optional<std::string> error = ShopItemsError();
  if (c.error) {
    ASSERT_TRUE(error);
    if (c.error->empty()) {
      EXPECT_FALSE(error->empty());  // the transfer's own text
    } else {
      EXPECT_EQ(*error, *c.error);
    }
  } else {
    EXPECT_FALSE(error) << *error;
  }
}

// An id that differs and an id that is absent give different texts; an absent one is treated like
// an unreadable body. The HTTP status alone decides nothing: a 500 with a valid body is read as a
// good answer. An error in the body is shown as its message with the code in brackets.
INSTANTIATE_TEST_SUITE_P(
    Faults, YoomoneyFaultTest,
    ::testing::Values(FaultCase{"WrongRequestId", Fault::wrongRequestId, "Request IDs are different!"},
                      FaultCase{"MissingRequestId", Fault::missingRequestId, "Service Unavailable!"},
                      FaultCase{"EmptyBody", Fault::emptyBody, "Service Unavailable!"},
                      FaultCase{"MalformedBody", Fault::malformedBody, "Service Unavailable!"},
                      FaultCase{"ErrorAnswer", Fault::errorAnswer, "Internal error (500)"},
                      FaultCase{"Http500WithAValidBody", Fault::http500, std::nullopt},
                      FaultCase{"PastTheTimeOut", Fault::slowReply, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YoomoneyCoreTest, AWrongRequestIdOnTheInventorySaysTheIdsDiffer) {
  // The inventory has its own path and callbacks, so the id check is tried here again and not
  // taken for granted from the shop items.
  server.SetFault(Yoomoney::kNonConsumedPath, Fault::wrongRequestId);
  std::optional<std::string> error;
  core->GetInventory(
      "device-1", [](const auto&) {}, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return error.has_value(); }));
  EXPECT_EQ(*error, "Request IDs are different!");
}

TEST_F(YoomoneyCoreTest, ABadSignatureGivesTheServersErrorText) {
  // The client is already running, so the changed salt works only because the signature is made
  // from the config at the time of sending.
  core->config.salt = "not-the-servers-salt";
  EXPECT_EQ(ShopItemsError(), "Wrong signature (403)");
  EXPECT_EQ(server.SignatureFailures(), 1);
  // The salt is a secret: no log line carries it.
  for (const auto& line : engine::Log::Recent())
    EXPECT_EQ(line.text.find("not-the-servers-salt"), std::string::npos);
}

TEST_F(YoomoneyCoreTest, ARefusedConnectionGivesTheTransfersError) {
  // Replaces the client in use with one aimed at a port where nothing listens. The helpers go
  // through the core member, so they follow the new one.
  core = MakeCore("http://127.0.0.1:" + std::to_string(engine::testing::ClosedPort()));
  std::optional<std::string> error = ShopItemsError();
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  // A connection that failed must keep its own message and not be reported as a bad answer from
  // the server.
  EXPECT_NE(*error, "Service Unavailable!");
}

TEST_F(YoomoneyCoreTest, FullAnswersAreLoggedOnlyAtTheDebugLevel) {
  ShopItemsError();
  // This has to be checked before debugLog is turned on: the later request logs the same text, and
  // the check would then fail.
  EXPECT_FALSE(world.Logged("Горсть монет"));
  EXPECT_TRUE(world.Logged("Received: /api/ymoney/shop_items 200"));
  core->config.debugLog = true;
  ShopItemsError();
  EXPECT_TRUE(world.Logged("Горсть монет"));
}

TEST_F(YoomoneyCoreTest, InventoryAndMarkConsumed) {
  // The three payments cover what the list must show: a paid one, one still pending, and one of
  // another device that must stay out. The client passes the pending one on with its status, so
  // callers have to look at the status before granting.
  std::string paid = server.AddPayment("device-1", "coins_low");
  server.AddPayment("device-1", "coins_mid", "PENDING");
  server.AddPayment("device-2", "coins_top");
  std::vector<Yoomoney::InventoryItemData> list;
  // A flag and not the size of the list ends the wait, so that an empty list also counts as an
  // answer.
  bool got = false;
  core->GetInventory(
      "device-1", [&](const auto& l) { list = l, got = true; }, [](const std::string&) {});
  ASSERT_TRUE(StepUntil([&] { return got; }));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].payment_id, paid);
  EXPECT_EQ(list[0].status, "SUCCESS");
  EXPECT_EQ(list[1].status, "PENDING");
  std::string consumed;
  // The request names both the payment and the item, and the success callback is given the item's
  // id, not the payment's.
  core->ConsumeItem(
      "device-1", paid, "coins_low", [&](const std::string& id) { consumed = id; },
      [](const std::string&) {});
  ASSERT_TRUE(StepUntil([&] { return !consumed.empty(); }));
  EXPECT_EQ(consumed, "coins_low");
  EXPECT_TRUE(server.Payments("device-1")[0].consumed);
}

TEST_F(YoomoneyCoreTest, APurchaseThroughTheTokenizationScreenChecksItsStatusAfterTwoSeconds) {
  server.newPaymentStatus = "PENDING";
  std::vector<std::string> successes, errors, orders;
  core->PurchaseItem(
      "device-1", "coins_low", "Горсть монет", "100 монет", "RUB",
      [&](const std::string& item, const std::string& pay) { successes.push_back(item + "/" + pay); },
      [&](const std::string& item, const std::string& e) { errors.push_back(item + "/" + e); }, 75.0f,
      [&](const std::string& item, const std::string& pay) { orders.push_back(item + "/" + pay); }, 0,
      "  Лёша \"q\"@mail.ru ");
  ASSERT_EQ(checkout->screens, 1);
  EXPECT_EQ(checkout->args.itemId, "coins_low");
  EXPECT_EQ(checkout->args.price, 75.0f);
  EXPECT_EQ(checkout->args.shopId, "470219");
  EXPECT_FALSE(checkout->args.sandbox);
  // The token comes as one string of four parts split by commas: token, method, item and currency.
  // The checks below follow them into the fields of the payment request.
  checkout->onToken("tok_1,bank_card,coins_low,RUB");
  ASSERT_TRUE(StepUntil([&] { return !orders.empty(); }));
  EXPECT_EQ(orders[0], "coins_low/pay_1");
  // The payment is not finished yet, so the client opens the confirmation address that came with
  // the server's answer.
  ASSERT_EQ(checkout->webViews.size(), 1u);
  EXPECT_EQ(checkout->webViews[0], server.BaseUrl() + "/confirm/pay_1");
  auto sent = engine::ParseJson(server.Requests(Yoomoney::kNewPaymentPath).at(0).body).value();
  EXPECT_EQ(sent["payment_token"], "tok_1");
  EXPECT_EQ(sent["payment_method"], "bank_card");
  EXPECT_EQ(sent["item_id"], "coins_low");
  EXPECT_EQ(sent["currency"], "RUB");
  EXPECT_EQ(sent["user_id"], "device-1");
  EXPECT_EQ(sent["user_email"], "Лёша \"q\"@mail.ru");  // trimmed; the writer escaped the quotes
  EXPECT_NE(server.Requests(Yoomoney::kNewPaymentPath).at(0).body.find(R"(\"q\")"), std::string::npos);
  EXPECT_EQ(server.SignatureFailures(), 0);  // the Cyrillic e-mail was signed with its "?" form

  // Still pending at the check: no callback. The check waits 2 seconds of (the world's) real time.
  world.StepFor(1.5);
  EXPECT_TRUE(server.Requests(Yoomoney::kPaymentStatusPath).empty());
  ASSERT_TRUE(StepUntil([&] { return server.Requests(Yoomoney::kPaymentStatusPath).size() == 1; }));
  // The request having reached the server does not mean its answer was read. Without this wait,
  // the two checks for silence could pass too early.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(errors.empty());

  // Paid: a check now succeeds.
  server.SetStatus("pay_1", "SUCCESS");
  // The automatic check has already been used up, so this one is made by hand and shows that the
  // same payment can still end in success.
  core->CheckPaymentStatus(
      "device-1", "pay_1", "coins_low",
      [&](const std::string& item, const std::string& pay) { successes.push_back(item + "/" + pay); },
      [&](const std::string& item, const std::string& e) { errors.push_back(item + "/" + e); });
  ASSERT_TRUE(StepUntil([&] { return !successes.empty(); }));
  EXPECT_EQ(successes[0], "coins_low/pay_1");
  EXPECT_TRUE(errors.empty());
}

// Pending is waited out and SUCCESS succeeds, but another status such as CANCELED must end the
// purchase with an error that carries the status, or the caller would wait for nothing.
TEST_F(YoomoneyCoreTest, AnotherStatusIsAnError) {
  server.newPaymentStatus = "CANCELED";
  std::vector<std::string> errors;
  core->PurchaseItem(
      "device-1", "coins_low", "n", "d", "RUB", {},
      [&](const std::string& item, const std::string& e) { errors.push_back(item + "|" + e); }, 75, {},
      /*mode=*/1, "");
  EXPECT_EQ(checkout->screens, 0);  // mode 1 skips the screen
  ASSERT_TRUE(StepUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors[0], "coins_low|Yoomoney payment status:CANCELED");
}

TEST_F(YoomoneyCoreTest, ACancelledOrShortTokenAnswerEndsThePurchaseWithAnError) {
  std::vector<std::string> errors;
  auto onError = [&](const std::string& item, const std::string& e) { errors.push_back(item + "|" + e); };
  core->PurchaseItem("device-1", "coins_mid", "n", "d", "RUB", {}, onError, 199, {}, 0, "");
  // Both errors in this test come from within the call, so they are checked without stepping a
  // frame.
  checkout->onCancel("coins_mid");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "coins_mid|Yoomoney tokenization result:RESULT_CANCELED");
  // Two parts where four are needed. The client has to report this as a failed purchase and not
  // read past the end of the list.
  core->TokenReceived("tok,bank_card");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_TRUE(server.Requests(Yoomoney::kNewPaymentPath).empty());
}

TEST_F(YoomoneyCoreTest, TheCountryComesFromTheLookupOnlyAsTwoLetters) {
  server.countryAnswer = "de\n";
  core->lookUpCountry = true;
  engine::GameObject* go = engine::GameObject::Create("Core2");
  // Made by hand because MakeCore turns the lookup off. The config is copied before the step, as
  // the lookup goes out once the component starts.
  auto* second = go->AddComponent<YoomoneyCore>();
  second->config = core->config;
  world.Step();
  ASSERT_TRUE(StepUntil([&] { return !second->currentCountry.empty(); }));
  // The answer "de" with a line end is trimmed and upper-cased before it is stored.
  EXPECT_EQ(second->currentCountry, "DE");

  server.countryAnswer = "Germany";
  engine::GameObject* go3 = engine::GameObject::Create("Core3");
  auto* third = go3->AddComponent<YoomoneyCore>();
  third->config = core->config;
  world.Step();
  // The country is expected to stay empty here, so it cannot end the wait as it did above; the end
  // of the request does.
  ASSERT_TRUE(StepUntil([&] { return third->pendingRequests() == 0; }));
  EXPECT_EQ(third->currentCountry, "");
}

}  // namespace
}  // namespace tg::testing
