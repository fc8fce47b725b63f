/*
 * Checks the settings documents and the rules their readers apply. The first tests take plain
 * functions: whitespace removal, the choice of a variant by date and of an interval by level. The
 * next ones use the controller's default documents and stored preferences. The last group puts a
 * fake remote config behind the controller, calls Init and steps the world until the update event
 * reports that remote values have been laid over the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/date_settings.h"
#include "core/game_manager.h"
#include "core/game_prices_settings.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "core/text_settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"
#include "fake_remote_config.h"

namespace tg {
namespace {

TEST(StripJsonWhitespace, RemovesOnlyWhatLiesBetweenTokens) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({ "a" : 1 ,	"b" : [ 1 , 2 ] })", R"({"a":1,"b":[1,2]})"},
      {R"({"title": "Вам нравится  наша игра?"})", R"({"title":"Вам нравится  наша игра?"})"},
      {R"({"q": "a \"quoted \" text", "n": 2})", R"({"q":"a \"quoted \" text","n":2})"},
      {R"({"p": "back\\", "x": " y "})", R"({"p":"back\\","x":" y "})"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StripJsonWhitespace(c.in), c.out) << c.in;
}

// A small dated record, with a number that tells the tests which variant was chosen.
struct Variant : DateSettings {
  int value = 0;
  TG_RECORD_DERIVED(DateSettings, value)
};

TEST(DatedSettings, TheLatestUsedVariantThatStartedBeforeTheFirstRunApplies) {
  auto v = [](double start, bool use, int value) {
    Variant x;
    x.startDate = start;
    x.use = use;
    x.value = value;
    return x;
  };
  // Out of date order on purpose, with 300 before 200, so that picking by position would give a
  // wrong answer.
  const std::vector<Variant> variants = {v(100, true, 1), v(300, true, 3), v(200, true, 2), v(400, false, 4)};
  struct Case {
    double firstRun;
    int expected;
  };
  // At 250 the variants from 100 and 200 have started and the later one gives 2. At 300 the one
  // starting at exactly 300 does not count yet, so the answer is still 2.
  const Case cases[] = {
      {1000, 3},            // 400 is not in use
      {250, 2},  {300, 2},  // strictly before
      {150, 1},  {50, 1},   // none started before: the document's first variant
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDatedVariant(variants, c.firstRun)->value, c.expected) << c.firstRun;
  // With no variants there is nothing to fall back on, so callers must be ready for null.
  EXPECT_EQ(ChooseDatedVariant(std::vector<Variant>{}, 1000), nullptr);
  // Equal start dates: the earlier in the document wins.
  EXPECT_EQ(ChooseDatedVariant(std::vector<Variant>{v(100, true, 7), v(100, true, 8)}, 500)->value, 7);
}

TEST(RandomIntervals, TheLastIntervalStartingAtOrBelowTheLevel) {
  RandomIntervalsByLevel r;
  EXPECT_EQ(r.GetIntervalForLevel(4).min, 3);
  EXPECT_EQ(r.GetIntervalForLevel(4).max, 5);
  // Each entry is the starting level, the minimum and the maximum. The higher start comes first
  // here, so level 10 gets 1 to 2 because of its start, not its place in the list.
  r.intervals = {{10, 1, 2}, {0, 4, 6}};
  EXPECT_EQ(r.GetIntervalForLevel(3).min, 4);
  EXPECT_EQ(r.GetIntervalForLevel(3).max, 6);
  EXPECT_EQ(r.GetIntervalForLevel(10).min, 1);
  EXPECT_EQ(r.GetIntervalForLevel(99).max, 2);
  r.intervals = {{5, 1, 2}};
  EXPECT_EQ(r.GetIntervalForLevel(2).levelNum, 0);  // none qualifies: the default interval
  EXPECT_EQ(r.GetIntervalForLevel(2).min, 3);
}

class SettingsTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(SettingsTest, SkippedLevelsMoveTheLevelPastTheRun) {
  ServiceSettings s;
  s.skippedLevels = {5, 6};
  // The second argument is looked up in the list and both move on together: 6 with 5 becomes 7
  // with 6, then 8 with 7, where the run ends. In the next check 5 stays, although 5 is listed,
  // because 4 is not.
  EXPECT_EQ(s.GetNextAllowedLevel(6, 5), 8) << "lines 5 and 6 skipped";
  EXPECT_EQ(s.GetNextAllowedLevel(5, 4), 5);
  EXPECT_TRUE(s.IsLevelSkipped(6));
  EXPECT_FALSE(s.IsLevelSkipped(7));
}

TEST_F(SettingsTest, PricesInForceIgnoreTheDocument) {
  *SettingsController::Current().settings.Field(SettName::gamePricesSettings) =
      R"({"coinsForOpenRandomLetter":1,"coinPrices":[{"coinsForOpenRandomLetter":2,"startRocketAmount":9}]})";
  GamePricesSettings doc = GamePricesSettings::GetSettings();
  EXPECT_EQ(doc.coinsForOpenRandomLetter, 1);
  // The reader does see the document's 1, yet neither that nor the 2 and 9 of the nested entry
  // reach the prices in force.
  GamePricesSettings::CoinPrices prices = doc.GetActualCoinPrices();
  EXPECT_EQ(prices.coinsForOpenRandomLetter, 60);
  EXPECT_EQ(prices.coinsForOpenAnyLetter, 5);
  EXPECT_EQ(prices.coinsForOpenSpecificLetter, 80);
  EXPECT_EQ(prices.startRocketAmount, 2);
  EXPECT_EQ(prices.startCannonBombAmount, 3);
}

TEST_F(SettingsTest, TheInstallIdIsTheLastGroupOfTheFirstGuid) {
  const std::string id = ServiceSettings::GetUserGUID();
  EXPECT_EQ(id.size(), 12u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserGUID"), id);
  EXPECT_EQ(ServiceSettings::GetUserGUID(), id);

  // A full GUID stored earlier is cut to its last group at the first read and written back. The
  // repeated read shows that an id without dashes is left whole.
  engine::PlayerPrefs::SetString("UserGUID", "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(ServiceSettings::GetUserGUID(), "70867728950e");
  EXPECT_EQ(engine::PlayerPrefs::GetString("UserGUID"), "70867728950e");
  EXPECT_EQ(ServiceSettings::GetUserGUID(), "70867728950e");
}

TEST_F(SettingsTest, DefaultDocumentsAreTheReadersDefaults) {
  const SettingsController& settings = SettingsController::Current();
  // The default document is what a default-made reader writes, so a changed default in the reader
  // shows up in the document too.
  EXPECT_EQ(settings.GetByName(SettName::serviceSettings), ServiceSettings().ToJSON());
  EXPECT_EQ(settings.GetByName(SettName::textSettings), "");  // no field: its defaults are all there is
  EXPECT_EQ(TextSettings().notificationTexts.size(), 6u);
  EXPECT_NE(ServiceSettings().ToJSON().find(R"("ignoreShowDictFlagVersions":["1.0.5"])"), std::string::npos);
}

class RemoteOverlayTest : public SettingsTest {
 protected:
  // The base class has already built the world when these members are set, so the fake and the
  // controller belong to a running world.
  testing::FakeRemoteConfig& remote = testing::InstallFakeRemoteConfig();
  SettingsController& settings = SettingsController::Current();

  // Runs one full update and gives its result, or an empty optional if none was reported within
  // the limit. The subscription comes before Init so that an early report is not missed.
  std::optional<bool> Update() {
    std::optional<bool> result;
    auto sub = settings.onUpdateCompleted.Subscribe([&](bool ok) { result = ok; });
    settings.Init();
    world.StepUntil([&] { return result.has_value(); }, 60);
    return result;
  }
};

TEST_F(RemoteOverlayTest, RemoteValuesReplaceTheirDocuments) {
  remote.remote = nlohmann::ordered_json::parse(R"({
      "serviceSettings": {"minLettersInput": 2, "checkInternetUrl": "https://a.example/ping me"},
      "settingsType": "production",
      "textSettings": "ignored: no such field",
      "unknownKey": {"a": 1}})");
  ASSERT_EQ(Update(), std::optional<bool>(true));
  // A remote value that is a plain string is stored without its JSON quotes, while an object such
  // as serviceSettings is stored as JSON text.
  EXPECT_EQ(settings.GetByName(SettName::settingsType), "production");
  ServiceSettings s = ServiceSettings::GetSettings();
  EXPECT_EQ(s.minLettersInput, 2);
  EXPECT_EQ(s.checkInternetUrl, "https://a.example/ping me");  // spaces inside strings survive
  EXPECT_EQ(s.hintsTipLevel, 6);                               // absent members keep their defaults
  EXPECT_TRUE(world.Logged("Remote Values changed"));
}

TEST_F(RemoteOverlayTest, AFailedFetchStillAppliesWhatTheServiceHolds) {
  remote.fetchSucceeds = false;
  // The update still reports true: a failed fetch falls back to the values already held. Here
  // there are none, so the default document stays.
  ASSERT_EQ(Update(), std::optional<bool>(true));
  EXPECT_TRUE(
      world.Logged("Не получилось принять настройки из RemoteConfig. Пробуем применить кешированные..."));
  EXPECT_EQ(settings.GetByName(SettName::serviceSettings), ServiceSettings().ToJSON());
}

TEST_F(RemoteOverlayTest, TheEnvironmentFollowsTheGameLanguage) {
  ASSERT_TRUE(Update());
  EXPECT_EQ(remote.lastEnvironment, platform::RemoteConfigSettings{}.russianEnvironmentId);
  // The language is read at each Init, so a second update in the same world switches the
  // environment.
  GameManager::Instance().SetGameLanguage(GameLanguage::English);
  ASSERT_TRUE(Update());
  EXPECT_EQ(remote.lastEnvironment, platform::RemoteConfigSettings{}.englishEnvironmentId);
}

TEST_F(RemoteOverlayTest, AHangingSignInFetchesAfterFiveSeconds) {
  remote.signInFails = true;
  std::optional<bool> result;
  auto sub = settings.onUpdateCompleted.Subscribe([&](bool ok) { result = ok; });
  settings.Init();
  // Stops just short of the five-second wait; the 0.2 below carries it past, to 5.1.
  world.StepFor(4.9);
  EXPECT_EQ(remote.fetches, 0);
  world.StepFor(0.2);
  EXPECT_EQ(remote.fetches, 1);
  // The fetch has only been started at this point, and two more steps let its values be applied
  // and the completion event fire.
  world.Step(2);
  EXPECT_EQ(result, std::optional<bool>(true));
}

}  // namespace
}  // namespace tg
