/*
 * Exercises analytics from the controller down to what each SDK object writes to its file. The
 * first group gives AnalyticsController scripted providers that share one journal, and checks
 * start-up, the added language, routing and failures. The second group runs the real providers and
 * reads their output back as JSON lines, for events, consent, sampling and purchases. Providers
 * have to be added before InitProviders, and the world must be stepped before the controller
 * counts as initialized. A last test covers the deep link manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/amplitude_provider_controller.h"
#include "core/amplitude_settings.h"
#include "core/analytics_controller.h"
#include "core/d2d_analytics_provider.h"
#include "core/develop_mode.h"
#include "core/engine_analytics_provider.h"
#include "core/facebook_analytics_provider.h"
#include "core/firebase_analytics_provider.h"
#include "core/process_deep_link_mngr.h"
#include "core/purchase_events.h"
#include "core/settings_controller.h"
#include "core/tenjin_provider.h"
#include "engine/json/json.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "platform/analytics_sdk.h"
#include "platform/device.h"

using tg::AnalyticsController;
using tg::AnalyticsData;
using tg::AnalyticsEventName;
using tg::ProviderName;

namespace {

// A provider whose answer the test holds: at once, twice, on demand or never; it can throw on send.
struct ScriptedProvider final : tg::IAnalyticsProvider {
  // Inside Init, held and never behave alike: the callback is stored but not called. The
  // difference is in the test, which calls held() itself for the first and leaves the second
  // alone.
  enum class Answer { now, twice, held, never };
  ScriptedProvider(ProviderName n, Answer a, std::vector<std::string>* j) : name(n), answer(a), journal(j) {}
  void Init(bool, std::function<void()> onComplete) override {
    initAt = engine::Time::time();
    held = onComplete;
    if (answer == Answer::now || answer == Answer::twice) onComplete();
    if (answer == Answer::twice) onComplete();
  }
  void UpdatePrivacy() override {}
  void SendCustomEvent(const std::string& eventName, const AnalyticsData* data) override {
    // Thrown before the journal is written, so a failing provider leaves no entry.
    if (throws) throw std::runtime_error("sdk down");
    journal->push_back(std::string(ToString(name)) + ":" + eventName + (data ? "+data" : ""));
  }
  void SendProgressEvent(tg::AnalyticsProgressionStatus, int) override {}
  ProviderName GetProviderName() const override { return name; }
  void Flush() override {}

  ProviderName name;
  Answer answer;
  // Borrowed from the test, and shared by its providers so that the order between them can be
  // compared.
  std::vector<std::string>* journal;
  std::function<void()> held;
  // Stays -1 until Init runs.
  double initAt = -1;
  bool throws = false;
};

// Members are destroyed in reverse order, so journal, declared before controller, outlives the
// providers that the controller owns and that point to it.
struct ControllerTest : ::testing::Test {
  engine::testing::World world;
  std::vector<std::string> journal;
  AnalyticsController controller{[] { return std::string("English"); }};
  int completed = 0;

  // The controller takes ownership. The returned pointer lets a test change the provider's script
  // or call its stored callback later, while the controller lives.
  ScriptedProvider* Add(ProviderName name, ScriptedProvider::Answer answer = ScriptedProvider::Answer::now) {
    auto p = std::make_unique<ScriptedProvider>(name, answer, &journal);
    ScriptedProvider* raw = p.get();
    controller.AddProvider(std::move(p));
    return raw;
  }
  void Init() {
    controller.InitProviders(true, [this] { ++completed; });
  }
};

// Six providers are added and five of them answer, but the first answers twice. That makes six
// answers for six providers, so a plain count of answers would report completion while tenjin is
// still missing.
TEST_F(ControllerTest, CompletesOnceAfterTheLastAnswerEvenWhenOneAnswersTwice) {
  ScriptedProvider* first = Add(ProviderName::facebook, ScriptedProvider::Answer::twice);
  Add(ProviderName::engineAnalytics);
  Add(ProviderName::amplitude);
  Add(ProviderName::firebaseAnalytics);
  ScriptedProvider* fifth = Add(ProviderName::dev2dev);
  ScriptedProvider* late = Add(ProviderName::tenjin, ScriptedProvider::Answer::held);
  Init();
  world.StepFor(0.2);
  EXPECT_EQ(completed, 0) << "a double answer must not stand in for the missing one";
  EXPECT_FALSE(controller.isInitialized());
  // Providers are started spaced out in time, not all in one call: the fifth starts 0.02 to 0.06
  // seconds after the first.
  EXPECT_NEAR(fifth->initAt - first->initAt, 0.04, 0.02);

  controller.LogCustomEvent(AnalyticsEventName::startLevel, AnalyticsData{{"level", 3}});
  // An event logged before completion reaches no provider, not even those that have already
  // answered.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(world.Logged("Analytics providers not initialized!"));

  late->held();
  // The second call must change nothing: completed stays at 1.
  late->held();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(controller.isInitialized());
}

TEST_F(ControllerTest, AProviderThatNeverAnswersKeepsEventsOut) {
  Add(ProviderName::facebook);
  Add(ProviderName::tenjin, ScriptedProvider::Answer::never);
  Init();
  // Six seconds pass without completion, so no timeout within that span stands in for the missing
  // answer.
  world.StepFor(6);
  EXPECT_EQ(completed, 0);
  controller.LogProgressEvent(tg::AnalyticsProgressionStatus::Start, 1);
  // The rejected progress event is the one error logged; waiting itself logs none.
  EXPECT_EQ(world.LogCount(engine::LogLevel::Error), 1u);
}

TEST_F(ControllerTest, EventsGetTheLanguageAndReachTheChosenProvidersInOrder) {
  ScriptedProvider* broken = Add(ProviderName::facebook);
  Add(ProviderName::amplitude);
  Add(ProviderName::tenjin);
  Init();
  world.Step(3);
  ASSERT_TRUE(controller.isInitialized());

  broken->throws = true;  // one failing SDK must not cost the others the event
  // The caller's own "lang" is there to be overwritten: the controller was built with a function
  // that returns English. The data is passed by pointer, so the change is visible in this variable
  // after the call.
  AnalyticsData data{{"level", 12}, {"lang", "Russian"}};
  controller.LogCustomEvent(AnalyticsEventName::passedLevel, &data);
  controller.LogCustomEvent(AnalyticsEventName::passedLevel, &data);
  // Providers get the event in the order they were added. Facebook is missing from both rounds
  // because it throws, yet the two after it are still served.
  EXPECT_EQ(journal, (std::vector<std::string>{"amplitude:passedLevel+data", "tenjin:passedLevel+data",
                                               "amplitude:passedLevel+data", "tenjin:passedLevel+data"}));
  ASSERT_EQ(data.size(), 2u) << "one lang entry, replaced in place";
  EXPECT_EQ(tg::AnalyticsValueText(*data.Find("lang")), "English");
  EXPECT_TRUE(world.Logged("LogCustomEvent: eventName:[passedLevel]"));
  EXPECT_TRUE(world.Logged("Event data:\nlevel:12\nlang:English\n"));
  EXPECT_TRUE(world.Logged("SendCustomEvent failed in facebook: sdk down"));

  broken->throws = false;
  journal.clear();
  AnalyticsData empty;
  controller.LogCustomEvent(AnalyticsEventName::aquariumScene, &empty);
  EXPECT_EQ(empty.size(), 1u) << "an empty dictionary still gets lang";
  // With no data there is nothing to put the language in, so the journal shows "quit" without
  // "+data".
  controller.LogCustomEvent(AnalyticsEventName::quit);
  std::vector<ProviderName> only{ProviderName::amplitude};
  controller.LogCustomEvent(AnalyticsEventName::openedNotification, nullptr, &only);
  // A null list means every provider, but an empty list means none, which is why rateUs does not
  // appear in the journal below.
  std::vector<ProviderName> none;
  controller.LogCustomEvent(AnalyticsEventName::rateUs, nullptr, &none);
  EXPECT_EQ(journal, (std::vector<std::string>{"facebook:aquariumScene+data", "amplitude:aquariumScene+data",
                                               "tenjin:aquariumScene+data", "facebook:quit", "amplitude:quit",
                                               "tenjin:quit", "amplitude:openedNotification"}));
  EXPECT_EQ(controller.GetProviderOrNull(ProviderName::tenjin)->GetProviderName(), ProviderName::tenjin);
  EXPECT_EQ(controller.GetProviderOrNull(ProviderName::appsflyer), nullptr);
}

TEST_F(ControllerTest, TheLatestAdListenerReportsUnderItsOwnName) {
  std::function<void(tg::AdEvent)> listener;
  // The second argument stands for the ad system's subscribe function. It keeps the last listener
  // handed over, so the test can raise ad events itself.
  AnalyticsController ads([] { return std::string("Russian"); },
                          [&](std::function<void(tg::AdEvent)> l) { listener = std::move(l); });
  auto p =
      std::make_unique<ScriptedProvider>(ProviderName::amplitude, ScriptedProvider::Answer::now, &journal);
  ads.AddProvider(std::move(p));
  ads.InitProviders(true, {});
  world.Step(2);
  ads.ListenAndLogVideoAd(AnalyticsEventName::InterstitialVideo, AnalyticsData{{"place", "betweenLevels"}});
  // Replaces the interstitial listener, so the events below are reported as RewardedVideo.
  ads.ListenAndLogVideoAd(AnalyticsEventName::RewardedVideo, AnalyticsData{{"place", "coinShop"}});
  listener(tg::AdEvent::rewardedOpened);
  listener(tg::AdEvent::rewardedClosed);
  listener(tg::AdEvent::rewardedFailed);
  // Three ad events give two entries: opened is sent under the listener's name, failed under
  // RewardedFailed, and closed is only logged.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"amplitude:RewardedVideo+data", "amplitude:RewardedFailed+data"}));
  EXPECT_TRUE(world.Logged("OnAdEvent listener: adEvent:[rewardedClosed], eventName:[RewardedVideo]"));
}

// ---- the six providers on the SDK stand-ins ----

// The last value the SDK was given for a switch.
engine::Json LastSwitch(const platform::AnalyticsSdk& sdk, const std::string& key);

// Reads the whole file again on each call, so a caller can compare counts before and after an
// action. Lines that do not parse are skipped, and a file that cannot be opened gives an empty
// list.
std::vector<engine::Json> Lines(const platform::AnalyticsSdk& sdk, const std::string& kind) {
  std::vector<engine::Json> out;
  std::ifstream in(sdk.filePath());
  for (std::string line; std::getline(in, line);) {
    std::optional<engine::Json> j = engine::ParseJson(line);
    if (j && (*j)["kind"] == kind) out.push_back(*j);
  }
  return out;
}

engine::Json LastSwitch(const platform::AnalyticsSdk& sdk, const std::string& key) {
  engine::Json last;
  // Consent lines are read in the order they were written, so a later value replaces an earlier
  // one. If no line has the key, the result stays a default-constructed Json.
  for (const engine::Json& j : Lines(sdk, "consent"))
    if (j.contains(key)) last = j[key];
  return last;
}

// Lets a test raise purchase events by hand. The price conversion ignores its amount and answers
// within the call with usd, so usd must be set before the custom event is raised.
struct Purchases final : tg::IPurchaseEvents {
  engine::Event<> success;
  engine::Event<const tg::StorePurchaseRecord&> store;
  engine::Event<const tg::CustomPurchaseEventArgs&> custom;
  double usd = 0;
  engine::Event<>& OnPurchaseSuccess() override { return success; }
  engine::Event<const tg::StorePurchaseRecord&>& OnStorePurchaseCompleted() override { return store; }
  engine::Event<const tg::CustomPurchaseEventArgs&>& OnCustomPurchaseCompleted() override { return custom; }
  tg::IAPProviderName CurrentProviderName() const override { return tg::IAPProviderName::xsolla; }
  void GetUSDPriceOfRub(double, std::function<void(double)> done) override { done(usd); }
};

// purchases and paused are declared before controller, so they outlive the providers that receive
// their addresses.
struct ProvidersTest : ::testing::Test {
  engine::testing::World world;
  Purchases purchases;
  engine::Event<bool> paused;
  platform::AnalyticsSdks& sdks = platform::AnalyticsSdks::Current();
  AnalyticsController controller{[] { return std::string("Russian"); }};
  bool done = false;

  // Replaces the whole file, so settings from an earlier call do not carry over. Write it before
  // constructing the AnalyticsSdks that is meant to follow it.
  void WriteSdkSettings(const std::string& json) {
    std::filesystem::create_directories(world.dataDir() + "/analytics");
    std::ofstream(world.dataDir() + "/analytics/settings.json") << json;
  }
  // The hub's order.
  void AddAll(platform::AnalyticsSdks& s) {
    controller.AddProvider(std::make_unique<tg::FacebookAnalyticsProvider>(&s.facebook));
    controller.AddProvider(std::make_unique<tg::EngineAnalyticsProvider>(&s.engineAnalytics));
    controller.AddProvider(std::make_unique<tg::AmplitudeProviderController>(&purchases, &s.amplitude));
    controller.AddProvider(std::make_unique<tg::FirebaseAnalyticsProvider>(&purchases, &s.firebase));
    controller.AddProvider(std::make_unique<tg::D2dAnalyticsProvider>(&purchases, &s.devToDev));
    controller.AddProvider(std::make_unique<tg::TenjinProvider>(&purchases, &paused, &s.tenjin));
    controller.InitProviders(true, [this] { done = true; });
  }
};

TEST_F(ProvidersTest, AStartUpEventReachesEveryProviderFileWithTheLanguage) {
  AddAll(sdks);
  world.StepFor(0.2);
  ASSERT_TRUE(done);
  controller.LogCustomEvent(AnalyticsEventName::startLevel,
                            AnalyticsData{{"level", 12}, {"coins", "40"}, {"flag", true}});

  // Tenjin is left out of this loop and checked separately below, since it records no custom
  // events.
  for (const platform::AnalyticsSdk* sdk : std::initializer_list<const platform::AnalyticsSdk*>{
           &sdks.facebook, &sdks.engineAnalytics, &sdks.amplitude, &sdks.firebase, &sdks.devToDev}) {
    std::vector<engine::Json> events = Lines(*sdk, "event");
    ASSERT_EQ(events.size(), 1u) << sdk->name();
    EXPECT_EQ(events[0]["name"], "startLevel") << sdk->name();
    EXPECT_EQ(events[0]["params"]["lang"], "Russian") << sdk->name();
  }
  // The same four parameters are passed on differently. Firebase gets them all as text, so 12
  // becomes "12" and true becomes "True"; devToDev keeps 12 as a number and drops the bool;
  // Amplitude keeps the bool as it is.
  EXPECT_EQ(Lines(sdks.firebase, "event")[0]["params"],
            engine::ParseJson(R"({"level":"12","coins":"40","flag":"True","lang":"Russian"})"));
  EXPECT_EQ(Lines(sdks.devToDev, "event")[0]["params"],
            engine::ParseJson(R"({"level":12,"coins":"40","lang":"Russian"})"));
  EXPECT_EQ(Lines(sdks.amplitude, "event")[0]["params"]["flag"], true);
  EXPECT_TRUE(Lines(sdks.tenjin, "event").empty()) << "attribution takes no custom events";
  EXPECT_EQ(Lines(sdks.tenjin, "start").size(), 1u);

  controller.LogProgressEvent(tg::AnalyticsProgressionStatus::Start, 7);
  // A progress event with status Start arrives at devToDev as a level-up carrying the same level.
  EXPECT_EQ(Lines(sdks.devToDev, "levelUp").at(0)["level"], 7);
}

TEST_F(ProvidersTest, SdkAnswersFollowTheirSettings) {
  // Amplitude answers after 2 seconds, so start-up is still open after 1 second and finished after
  // 2.2.
  WriteSdkSettings(R"({"amplitude": {"answer": "late", "lateSeconds": 2}, "facebook": {"answer": "never"}})");
  platform::AnalyticsSdks fresh(world.engine());
  AddAll(fresh);
  world.StepFor(1);
  EXPECT_FALSE(done);
  world.StepFor(1.2);
  EXPECT_TRUE(done) << "Facebook answers without its SDK";
  controller.LogCustomEvent(AnalyticsEventName::aquariumScene, AnalyticsData{});
  // Completing start-up does not make Facebook usable: the event is not written for it and a
  // message is logged instead, while Amplitude still records it.
  EXPECT_TRUE(Lines(fresh.facebook, "event").empty());
  EXPECT_TRUE(world.Logged("Аналитика для Facebook не инициализирована!"));
  EXPECT_EQ(Lines(fresh.amplitude, "event").size(), 1u);

  // Tenjin, unlike Facebook, does wait for its SDK, so its silence keeps the controller from
  // completing. This part uses a new controller because the first has already finished.
  WriteSdkSettings(R"({"tenjin": {"answer": "never"}})");
  platform::AnalyticsSdks gone(world.engine());
  AnalyticsController other([] { return std::string("Russian"); });
  other.AddProvider(std::make_unique<tg::TenjinProvider>(&purchases, &paused, &gone.tenjin));
  bool otherDone = false;
  other.InitProviders(true, [&] { otherDone = true; });
  world.StepFor(10);
  EXPECT_FALSE(otherDone);
}

TEST_F(ProvidersTest, AmplitudeSamplesPerInstallationAndEvent) {
  // Fixes the installation's sample number in advance. An event is sent when its share reaches
  // that number: 37 is above a share of 30, so nothing goes out, but within 40. The second case
  // also shows that letter case and the space before the colon are ignored.
  engine::PlayerPrefs::SetInt("AmplitudeRandom", 37);
  struct Case {
    const char* list;
    bool sent;
  } cases[] = {
      {R"(["startLevel:30"])", false},  {R"(["StartLevel :40"])", true},
      {R"(["startLevel"])", true},       // no colon: ignored, the default share applies
      {R"(["startLevel:30:1"])", true},  // two colons: ignored
      {R"(["startLevel:x"])", false},    // not a number: a share of 0
  };
  tg::AmplitudeProviderController amplitude(&purchases, &sdks.amplitude);
  for (const Case& c : cases) {
    *tg::SettingsController::Current().settings.Field(tg::SettName::amplitudeSettings) =
        std::string(R"({"eventSettsList":)") + c.list + "}";
    // The settings are kept between calls, so without reinit the list of the previous case would
    // still be in force.
    tg::AmplitudeSettings::GetSettings(/*reinit=*/true);
    // The file keeps growing over the cases, so the difference is what counts.
    size_t before = Lines(sdks.amplitude, "event").size();
    amplitude.SendCustomEvent("startLevel", nullptr);
    EXPECT_EQ(Lines(sdks.amplitude, "event").size() - before, c.sent ? 1u : 0u) << c.list;
  }
  size_t before = Lines(sdks.amplitude, "event").size();
  // The last list, which blocks startLevel, is still in force. passedLevel is not in it and gets
  // the default share, which admits number 37.
  amplitude.SendCustomEvent("passedLevel", nullptr);
  EXPECT_EQ(Lines(sdks.amplitude, "event").size(), before + 1);
}

TEST_F(ProvidersTest, SampleNumberIsDrawnOnceAndKept) {
  // No number is stored yet, so this first question draws one, logs it and saves it. The event
  // name does not matter here.
  tg::AmplitudeSettings::GetSettings(true).IsEventUser("x");
  int n = engine::PlayerPrefs::GetInt("AmplitudeRandom");
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 99);
  // Asking about another event must reuse the saved number; a new draw would move the installation
  // in and out of the samples.
  tg::AmplitudeSettings::GetSettings().IsEventUser("y");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("AmplitudeRandom"), n);
  EXPECT_TRUE(world.Logged("Generate value for Amplitude: " + std::to_string(n)));
}

TEST_F(ProvidersTest, ConsentOffReachesTheSdksOnPrivacyUpdate) {
  AddAll(sdks);
  world.StepFor(0.2);
  // Changed after start-up, so the providers learn of it through UpdateProvidersPrivacy. The
  // switches differ in sense: with consent refused, coppaControl and limitUserTracking turn on,
  // while the collection switches turn off.
  engine::PlayerPrefs::SetString("UserPrivacy", R"({"allowCollectUserAnalytics":false})");
  controller.UpdateProvidersPrivacy();
  EXPECT_EQ(LastSwitch(sdks.amplitude, "coppaControl"), true);
  EXPECT_EQ(LastSwitch(sdks.firebase, "analyticsCollection"), false);
  EXPECT_EQ(LastSwitch(sdks.engineAnalytics, "limitUserTracking"), true);
  EXPECT_EQ(LastSwitch(sdks.facebook, "autoLogAppEvents"), false);
  EXPECT_EQ(LastSwitch(sdks.facebook, "advertiserIdCollection"), false);
}

TEST_F(ProvidersTest, PurchasesReachTheirProviders) {
  AddAll(sdks);
  world.StepFor(0.2);
  tg::DevelopMode::TurnDevelopMode(true);
  // The receipt is JSON inside JSON: Payload is a string that must be parsed again to reach the
  // signature "sig", which Tenjin is expected to record.
  tg::StorePurchaseRecord record{
      "coins_100", "tx-1", R"({"Payload":"{\"json\":\"{}\",\"signature\":\"sig\"}"})",
      "100 coins", "EUR",  1.99};
  purchases.store.Invoke(record);
  EXPECT_TRUE(Lines(sdks.firebase, "event").empty()) << "developer purchases stay out of Firebase";
  EXPECT_EQ(Lines(sdks.devToDev, "purchase").size(), 1u);
  ASSERT_EQ(Lines(sdks.tenjin, "purchase").size(), 1u);
  EXPECT_EQ(Lines(sdks.tenjin, "purchase")[0]["signature"], "sig");

  // Switched off before the custom purchase, as Firebase is expected to record this one.
  tg::DevelopMode::TurnDevelopMode(false);
  purchases.usd = 1.999;
  purchases.custom.Invoke(tg::CustomPurchaseEventArgs{"150.5", "coins_300", "tx-2", "RUB", "xsolla"});
  std::vector<engine::Json> tenjin = Lines(sdks.tenjin, "event");
  ASSERT_EQ(tenjin.size(), 1u);
  EXPECT_EQ(tenjin[0]["name"], "xsolla_iap");
  // Tenjin gets whole cents, cut off and not rounded: 1.999 dollars is 199.9 cents, sent as "199".
  // Firebase gets the number 1.999 and devToDev the text "1.999".
  EXPECT_EQ(tenjin[0]["value"], "199");
  EXPECT_EQ(Lines(sdks.firebase, "event").at(0)["params"]["value"], 1.999);
  EXPECT_EQ(Lines(sdks.devToDev, "event").at(0)["params"]["price"], "1.999");
  EXPECT_EQ(Lines(sdks.amplitude, "event").at(0)["name"], "custom_iap");

  purchases.usd = 0;  // a failed conversion sends nothing
  purchases.custom.Invoke(tg::CustomPurchaseEventArgs{"10", "coins_10", "tx-3", "RUB", "xsolla"});
  // Still the one event from the purchase before.
  EXPECT_EQ(Lines(sdks.tenjin, "event").size(), 1u);
}

}  // namespace

namespace {

TEST(DeepLinks, TheFirstManagerRecordsLinksAndASecondOneLeaves) {
  engine::testing::World world;
  auto* first = engine::GameObject::Create("DeepLinks")->AddComponent<tg::ProcessDeepLinkMngr>();
  auto* second = engine::GameObject::Create("DeepLinks2")->AddComponent<tg::ProcessDeepLinkMngr>();
  // Gives the second manager time to remove its object. After this the pointer second must not be
  // followed, so the test looks the object up by name.
  world.Step(2);
  EXPECT_EQ(tg::ProcessDeepLinkMngr::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("DeepLinks2"), nullptr);
  (void)second;
  // The value before a link has arrived, so the check after Invoke proves that the event set it.
  EXPECT_EQ(first->deeplinkURL, "[none]");
  platform::CurrentDevice().installReferrer->onDeepLink().Invoke("tideglass://gift/7");
  EXPECT_EQ(first->deeplinkURL, "tideglass://gift/7");
  EXPECT_TRUE(world.Logged("deepLink:tideglass://gift/7"));
}

}  // namespace
