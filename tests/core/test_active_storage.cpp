/*
 * Checks how the Options key-value store is kept as one JSON document in PlayerPrefs, and how a
 * UDateTime is written inside a record. The Options tests write through one object or put a raw
 * document in the preferences, then read back through the getters, the stored text or a second
 * Options object. The document must be in PlayerPrefs before an Options is constructed for that
 * object to start from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "core/u_date_time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace tg {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so no test sees the preferences that
  // another one wrote.
  engine::testing::World world;
};

TEST_F(StorageTest, FreshOptionsHoldTheSevenDefaultsInOrder) {
  Options options;
  EXPECT_EQ(options.ToJson(),
            R"({"items":[{"key":"Music","value":"true"},{"key":"Sound","value":"true"},)"
            R"({"key":"RestorePurchases","value":"true"},{"key":"ListenToLobby","value":"true"},)"
            R"({"key":"CheckGeoForStore","value":"false"},{"key":"VibroDuration","value":"1"},)"
            R"({"key":"Vibration","value":"true"}]})");
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Music));
  EXPECT_FALSE(options.GetValue<bool>(OptionName::CheckGeoForStore));
  EXPECT_EQ(options.GetValue<int>(OptionName::VibroDuration), 1);
  // A key with no entry reads as false instead of failing.
  EXPECT_FALSE(options.GetValue<bool>(OptionName::SkipRewarded));  // never written
}

TEST_F(StorageTest, WritesKeepTheKeyPositionAndAppendNewKeys) {
  Options options;
  options.SetValue(OptionName::Sound, false);
  options.SetValue(OptionName::Language, std::string("English"));
  const std::string stored = engine::PlayerPrefs::GetString("Options");
  EXPECT_EQ(stored, options.ToJson());
  // A default is spelled "true" but a written bool becomes "False", so both spellings occur in one
  // document and reading must ignore case.
  EXPECT_NE(stored.find(R"({"key":"Music","value":"true"},{"key":"Sound","value":"False"})"),
            std::string::npos);
  // The closing brackets are part of the searched text: they prove that Language went in last,
  // after the defaults.
  EXPECT_NE(stored.find(R"({"key":"Vibration","value":"true"},{"key":"Language","value":"English"}]})"),
            std::string::npos);

  // Built from PlayerPrefs alone, which shows that SetValue had already stored the document.
  Options reloaded;
  EXPECT_FALSE(reloaded.GetValue<bool>(OptionName::Sound));
  EXPECT_EQ(reloaded.GetValue<std::string>(OptionName::Language), "English");
}

TEST_F(StorageTest, ChangeEventFollowsTheStoreAndSilentWritesRaiseNothing) {
  Options options;
  std::vector<std::string> heard;
  std::vector<std::string> storedWhenHeard;
  auto sub = options.onItemUpdated().Subscribe([&](const std::string& key) {
    heard.push_back(key);
    // Reads the store inside the handler: if the event were raised before the write, this copy
    // would still hold the old value of Music.
    storedWhenHeard.push_back(engine::PlayerPrefs::GetString("Options"));
  });
  options.SetValue(OptionName::Music, false);
  options.SetValue(OptionName::Sound, false, /*silent=*/true);
  // Stops the test on a mismatch, because the next check indexes storedWhenHeard[0].
  ASSERT_EQ(heard, std::vector<std::string>{"Music"});
  EXPECT_NE(storedWhenHeard[0].find(R"("Music","value":"False")"), std::string::npos);
  EXPECT_NE(engine::PlayerPrefs::GetString("Options").find(R"("Sound","value":"False")"), std::string::npos);
}

TEST_F(StorageTest, ValuesAreWrittenInvariantAndReadLeniently) {
  Options options;
  options.SetValue("FirstRunDate", 1798243200.25);
  options.SetValue("Ratio", 0.5f);
  // All twelve digits must survive: a format with six significant digits would give 1.79824e+09
  // and lose the seconds.
  EXPECT_EQ(options.GetValue<std::string>("FirstRunDate"), "1798243200.25");
  EXPECT_EQ(options.GetValue<std::string>("Ratio"), "0.5");
  EXPECT_DOUBLE_EQ(options.GetValue<double>("FirstRunDate"), 1798243200.25);

  struct Case {
    const char* text;
    bool asBool;
    int asInt;
    double asDouble;
  };
  // Texts written by another device language, or as another type.
  const Case cases[] = {
      {"True", true, 0, 0},     {"true", true, 0, 0},  {"FALSE", false, 0, 0}, {"12,5", false, 0, 12.5},
      {"12.5", false, 0, 12.5}, {"-7", false, -7, -7}, {"abc", false, 0, 0},   {"", false, 0, 0},
  };
  // Each text goes in as a string and is read as three types. "12,5" and "12.5" both give the
  // double 12.5, but the int 0 because neither is a whole number; "-7" gives -7 for both.
  // Unreadable text gives false or 0.
  for (const Case& c : cases) {
    options.SetValue("Probe", std::string(c.text));
    EXPECT_EQ(options.GetValue<bool>("Probe"), c.asBool) << c.text;
    EXPECT_EQ(options.GetValue<int>("Probe"), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(options.GetValue<double>("Probe"), c.asDouble) << c.text;
  }
}

TEST_F(StorageTest, AStoredDocumentReplacesTheDefaultsWhole) {
  engine::PlayerPrefs::SetString("Options", R"({"items":[{"key":"Sound","value":"False"}]})");
  Options options;
  EXPECT_FALSE(options.GetValue<bool>(OptionName::Sound));
  EXPECT_FALSE(options.GetValue<bool>(OptionName::Music));  // absent from the older document
}

TEST_F(StorageTest, AnInvalidStoredDocumentIsBackedUpAndDefaultsApply) {
  engine::PlayerPrefs::SetString("Options", R"({"items":[{"key":"Sound")");
  Options options;
  EXPECT_TRUE(options.GetValue<bool>(OptionName::Sound));
  // The cut-off text is kept unchanged under a second key, so falling back to the defaults does
  // not lose it.
  EXPECT_EQ(engine::PlayerPrefs::GetString("Options_backup"), R"({"items":[{"key":"Sound")");
  EXPECT_GE(world.LogCount(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

struct Notice {
  UDateTime at;
  TG_RECORD(at)
};

TEST(UDateTimeRecord, StoredAsDayMonthYearHourMinute) {
  Notice n;
  // Day, month and minute are padded to two digits but the hour is not, hence "05.03.2027 7:04".
  // The 59 seconds are not stored, so they come back as 0.
  n.at = UDateTime(engine::CivilTime{2027, 3, 5, 7, 4, 59});
  EXPECT_EQ(engine::ToJson(n), R"({"at":{"_dateTime":"05.03.2027 7:04"}})");
  auto back = engine::FromJson<Notice>(R"({"at":{"_dateTime":"05.03.2027 7:04"}})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->at.dateTime.day, 5);
  EXPECT_EQ(back->at.dateTime.minute, 4);
  EXPECT_EQ(back->at.dateTime.second, 0);
  // A date in another layout does not make the whole record fail: parsing succeeds and the field
  // holds a default CivilTime.
  auto bad = engine::FromJson<Notice>(R"({"at":{"_dateTime":"2027-03-05"}})");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->at.dateTime, engine::CivilTime{});
}

}  // namespace
}  // namespace tg
