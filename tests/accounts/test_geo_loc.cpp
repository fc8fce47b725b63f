/*
 * Checks how a country code is judged, how it is read out of a lookup answer, and how the lookup
 * itself behaves. The rules and the parser are called directly with tables of inputs. The lookup
 * runs in a stepped world against a real local server, then against an address that does not
 * answer, and has to call back both times.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "accounts/geo_loc.h"
#include "core/settings_controller.h"
#include "engine/scene/game_object.h"
#include "engine/testing/world.h"
#include "tests/platform/backend_server.h"

namespace tg {
namespace {

TEST(GeoLocTest, CountryRules) {
  EXPECT_FALSE(GeoLoc::IsDefaultStore(" ru "));
  EXPECT_TRUE(GeoLoc::IsDefaultStore(""));
  EXPECT_TRUE(GeoLoc::IsDefaultStore("DE"));
  EXPECT_TRUE(GeoLoc::IsGDPRCountry("gb "));
  EXPECT_FALSE(GeoLoc::IsGDPRCountry("CH"));
  EXPECT_EQ(GeoLoc::gdprCountryCodes.front(), std::string("AT"));
  EXPECT_EQ(GeoLoc::gdprCountryCodes.back(), std::string("GG"));
}

// Only the ends are trimmed: " de\t" matches DE, while "R U" keeps its inner space and is not RU.
// The two rules are independent, as BY is neither a GDPR country nor kept from the default store.
TEST(GeoLocTest, TheCountryRulesReadCodesTrimmedInAnyCase) {
  struct Case {
    const char* code;
    bool gdpr;
    bool defaultStore;
  } cases[] = {
      {"DE", true, true},   {" de\t", true, true}, {"GG", true, true},   {"at", true, true},
      {"RU", false, false}, {"Ru ", false, false}, {"BY", false, true},  {"US", false, true},
      {"", false, true},    {"  ", false, true},   {"DEU", false, true}, {"R U", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GeoLoc::IsGDPRCountry(c.code), c.gdpr) << '"' << c.code << '"';
    EXPECT_EQ(GeoLoc::IsDefaultStore(c.code), c.defaultStore) << '"' << c.code << '"';
  }
}

// The status field is not needed: a body with countryCode alone is accepted, and "de" comes out as
// "DE". Text that is not JSON, or JSON that is not an object, gives the empty code too.
TEST(GeoLocTest, AnAnswerWithoutATwoLetterCountryGivesAnEmptyCode) {
  struct Case {
    const char* body;
    const char* code;
  } cases[] = {
      {R"({"status":"success","country":"Germany","countryCode":"DE","extra":1})", "DE"},
      {R"({"countryCode":"de"})", "DE"},
      {R"({"countryCode":"DEU"})", ""},
      {R"({"countryCode":"<b"})", ""},
      {R"({"status":"fail"})", ""},
      {"<html>gateway error</html>", ""},
      {"[\"DE\"]", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GeoLoc::Parse(c.body).countryCode, c.code) << c.body;
}

TEST(GeoLocTest, TheLookupAsksTheConfiguredServiceAndAFailureStillAnswers) {
  engine::testing::World world;
  platform::testing::BackendServer server("", 0, {"--country", "de", "--country-name", "Germany"});
  // Writes the address into the shared settings before a new GeoLoc reads them, then steps the
  // world until the callback runs. After 10000 steps without one it returns nullopt, which the
  // ASSERTs catch.
  auto lookup = [&](const std::string& url) {
    *SettingsController::Current().settings.Field(SettName::serviceSettings) =
        R"({"geoLocationUrl":")" + url + R"("})";
    std::optional<GeoLoc::Responce> answer;
    auto* geo = engine::GameObject::Create("GeoLoc")->AddComponent<GeoLoc>();
    geo->GetLocInfo([&](const GeoLoc::Responce& r) { answer = r; });
    for (int i = 0; i < 10000 && !answer; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return answer;
  };
  auto served = lookup(server.httpBase() + "/json/");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, "success");
  EXPECT_EQ(served->country, "Germany");
  EXPECT_EQ(served->countryCode, "DE");
  server.Stop();
  auto failed = lookup("http://127.0.0.1:9/json/");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->countryCode, "");
  EXPECT_TRUE(world.Logged("Error While Sending: "));
}

}  // namespace
}  // namespace tg
