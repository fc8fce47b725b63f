#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/testing/world.h"
#include "platform/analytics_sdk.h"

namespace {

// A line that does not parse fails the test but is left out of the result, so the remaining lines
// can still be checked. A file that cannot be opened gives an empty list.
std::vector<engine::Json> ReadLines(const std::string& path) {
  std::vector<engine::Json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::optional<engine::Json> j = engine::ParseJson(line);
    EXPECT_TRUE(j) << line;
    if (j) out.push_back(*j);
  }
  return out;
}

TEST(AnalyticsSdkFiles, EachSdkAppendsOneJsonLinePerCallToItsOwnFile) {
  engine::testing::World world;
  platform::AnalyticsSdks& sdks = platform::AnalyticsSdks::Current();
  int ready = 0;
  sdks.amplitude.Init("secret-key", [&] { ++ready; });
  sdks.amplitude.LogEvent("startLevel", {{"level", 3}, {"lang", "English"}});
  sdks.amplitude.SetUserProperty("max_level_rus", 12);
  sdks.tenjin.SendEvent("tt_10adviews");
  EXPECT_EQ(ready, 1) << "answers at once by default";

  EXPECT_EQ(sdks.amplitude.filePath(), world.dataDir() + "/analytics/amplitude.jsonl");
  std::vector<engine::Json> lines = ReadLines(sdks.amplitude.filePath());
  // Init accounts for two lines, "start" and "ready", because the answer comes at once; the event
  // is therefore at index 2 and the user property at index 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "start");
  EXPECT_EQ(lines[0]["apiKeySet"], true);
  EXPECT_EQ(lines[1]["kind"], "ready");
  EXPECT_EQ(lines[2]["params"]["level"], 3);
  EXPECT_EQ(lines[3]["kind"], "userProperty");
  EXPECT_DOUBLE_EQ(lines[2]["utc"].get<double>(), world.clock().UtcNow());
  // The file is searched as raw text, so the key would be found under whatever field it was
  // written.
  std::ifstream raw(sdks.amplitude.filePath());
  std::string all((std::istreambuf_iterator<char>(raw)), {});
  EXPECT_EQ(all.find("secret-key"), std::string::npos) << "keys stay out of the files";
  EXPECT_EQ(ReadLines(sdks.tenjin.filePath()).size(), 1u);
}

TEST(AnalyticsSdkFiles, LateAndNeverAnswersAndABrokenSettingsFile) {
  engine::testing::World world;
  std::filesystem::create_directories(world.dataDir() + "/analytics");
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the SDKs are built.
  std::ofstream(world.dataDir() + "/analytics/settings.json")
      << R"({"firebase": {"answer": "late", "lateSeconds": 1.5}, "devtodev": {"answer": "never"}})";
  platform::AnalyticsSdks sdks(world.engine());
  int firebase = 0, devToDev = 0;
  sdks.firebase.Initialize([&] { ++firebase; });
  sdks.devToDev.Initialize("app", "secret", [&] { ++devToDev; });
  // With lateSeconds at 1.5, the answer is still due after 1.4 s and has come after 1.4 + 0.2 =
  // 1.6 s.
  world.StepFor(1.4);
  EXPECT_EQ(firebase, 0);
  EXPECT_FALSE(sdks.firebase.initialized());
  world.StepFor(0.2);
  EXPECT_EQ(firebase, 1);
  world.StepFor(30);
  EXPECT_EQ(devToDev, 0);
  EXPECT_FALSE(sdks.devToDev.initialized());

  // Overwrites the settings in which devtodev was "never"; a new set built from the broken file
  // goes back to answering at once and logs the reason.
  std::ofstream(world.dataDir() + "/analytics/settings.json") << "{not json";
  platform::AnalyticsSdks fallback(world.engine());
  EXPECT_EQ(fallback.devToDev.settings.answer, platform::SdkAnswer::now);
  EXPECT_TRUE(world.Logged("settings.json is not a JSON object"));
}

}  // namespace
