/*
 * Tests reading and writing records as JSON, and the untyped documents beneath them. The records
 * cover numbers, enums, nesting, containers, inheritance and hooks. Most reading cases overlay a
 * document on an existing record and compare the result, as text, with a copy changed by hand. The
 * same table runs on a default record and on one with other values, which separates keeping a
 * value from resetting it. The rest covers invalid text, building from defaults, hooks and member
 * order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/format/date_text.h"
#include "engine/json/json.h"
#include "engine/json/record.h"

using namespace engine;

namespace {

// The gap before fish tells the value from the position: fish must be written as 5, not as 2.
enum class Kind { none, coin, fish = 5 };

struct Item {
  std::string id = "x";
  int count = 1;
  Kind kind = Kind::coin;
  TG_RECORD(id, count, kind)
};

struct Doc {
  int zeta = 1;  // first although it sorts last: members keep declaration order
  float alpha = 0.5f;
  double beta = 2;
  bool on = true;
  int64_t big = 0;
  std::string name = "def";
  Item main;
  std::vector<Item> items{Item{"a", 2, Kind::fish}};
  std::vector<int> numbers{1, 2};
  std::array<int, 2> pair{7, 8};
  std::map<std::string, int> bonus;
  TG_RECORD(zeta, alpha, beta, on, big, name, main, items, numbers, pair, bonus)
};

struct Dated {
  std::string id;
  double startDate = 0;
  bool use = false;
  TG_RECORD(id, startDate, use)
};

// The base's fields come first in the output and price last, and reading fills both parts.
struct Prices : Dated {
  int price = 10;
  TG_RECORD_DERIVED(Dated, price)
};

// Keeps its date as stored text, converted by the serialisation hooks.
struct Stamp {
  double when = 0;  // not serialised
  std::string _dateTime;
  // Writing refreshes the text from when, and reading recomputes when from the text. Text that
  // does not parse gives 0, so an earlier value does not linger.
  void OnBeforeSerialize() { _dateTime = ToDateText(when); }
  void OnAfterDeserialize() { when = ParseDateTextSeconds(_dateTime).value_or(0); }
  TG_RECORD(_dateTime)
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithEnumsAsIntegers) {
  EXPECT_EQ(ToJson(Doc{}), R"({"zeta":1,"alpha":0.5,"beta":2.0,"on":true,"big":0,"name":"def",)"
                           R"("main":{"id":"x","count":1,"kind":1},"items":[{"id":"a","count":2,"kind":5}],)"
                           R"("numbers":[1,2],"pair":[7,8],"bonus":{}})");
  Doc d;
  // 0.1f widened to double would print as 0.10000000149011612, so the expected 0.1 shows that a
  // float is written in its own shortest form.
  d.alpha = 0.1f;
  d.beta = 0.1;
  d.name = "ёж\xFF";  // malformed UTF-8 is written as U+FFFD, not thrown
  EXPECT_EQ(ToJsonValue(d).at("alpha").dump(), "0.1");
  EXPECT_TRUE(ToJson(d).starts_with(R"({"zeta":1,"alpha":0.1,"beta":0.1,"on":true,"big":0,)")) << ToJson(d);
  EXPECT_NE(ToJson(d).find("\"name\":\"ёж\uFFFD\""), std::string::npos);
  EXPECT_EQ(ToJson(Prices{}), R"({"id":"","startDate":0.0,"use":false,"price":10})");
}

// Overlays each document of the table on `start`: the result is `start` with the case's change.
void CheckOverlays(const Doc& start) {
  struct Case {
    const char* name;
    const char* text;
    std::function<void(Doc&)> expected;  // the change from the starting record
  };
  // Limits behind the numeric rows: 3000000000 is above the int maximum of 2147483647, 1.5 is not
  // integral, and 1e39 is beyond the float range of about 3.4e38, so those fields keep their
  // values. 4.0 is integral and does fit an int. 9007199254740993 is 2^53 + 1, which a double
  // cannot hold, so it must be read without passing through one.
  const Case cases[] = {
      {"present members", R"({"zeta":5,"name":"n","on":false})",
       [](Doc& d) { d.zeta = 5, d.name = "n", d.on = false; }},
      {"nothing present", "{}", [](Doc&) {}},
      {"unknown members", R"({"nope":1,"zeta":2,"main":{"extra":[1]}})", [](Doc& d) { d.zeta = 2; }},
      {"nested record overlaid", R"({"main":{"count":9,"kind":5}})",
       [](Doc& d) { d.main.count = 9, d.main.kind = Kind::fish; }},
      {"array elements start from their own defaults", R"({"items":[{"count":3},{}]})",
       [](Doc& d) {
         // The old items are not overlaid: the first element takes id "x" from a fresh Item, not
         // "a" or "b" from the starting record.
         d.items = {Item{"x", 3, Kind::coin}, Item{}};
       }},
      {"empty array", R"({"items":[],"numbers":[]})", [](Doc& d) { d.items.clear(), d.numbers.clear(); }},
      {"wrong-typed elements become defaults", R"({"numbers":[1,"x",3],"items":[5]})",
       [](Doc& d) {
         // Inside an array there is no old value to keep, so "x" becomes 0 and 5 becomes a default
         // Item, while the array keeps its length.
         d.numbers = {1, 0, 3}, d.items = {Item{}};
       }},
      {"fixed array replaced whole", R"({"pair":[9]})",
       [](Doc& d) {
         // The slot the document does not fill becomes 0 rather than keeping the 8 or 4 it held.
         d.pair = {9, 0};
       }},
      {"map replaced whole", R"({"bonus":{"b":2,"a":"x"}})",
       [](Doc& d) {
         // Keys of the old map are gone, and a value of the wrong type still creates its key, with
         // 0.
         d.bonus = {{"a", 0}, {"b", 2}};
       }},
      {"wrong-typed members keep their value",
       R"({"zeta":"5","on":1,"name":3,"main":[],"items":{},"alpha":"x","big":null,"pair":7})", [](Doc&) {}},
      {"numbers that do not fit", R"({"zeta":3000000000,"big":1.5,"main":{"count":-1e300},"alpha":1e39})",
       [](Doc&) {}},
      {"integral floats and integer floats", R"({"zeta":4.0,"alpha":2,"beta":-1e-3})",
       [](Doc& d) { d.zeta = 4, d.alpha = 2, d.beta = -1e-3; }},
      {"large int64", R"({"big":9007199254740993})", [](Doc& d) { d.big = 9007199254740993; }},
      {"enum values outside the list", R"({"main":{"kind":7}})",
       [](Doc& d) { d.main.kind = static_cast<Kind>(7); }},
  };
  for (const auto& c : cases) {
    // Both copies begin from the same record, so a member that the case does not name must come
    // out equal to its starting value.
    Doc actual = start, expected = start;
    c.expected(expected);
    JsonResult result = FromJsonOverwrite(c.text, actual);
    EXPECT_TRUE(result) << c.name << ": " << result.error;
    EXPECT_EQ(ToJson(actual), ToJson(expected)) << c.name;
  }
}

TEST(JsonRecordTest, OverlayReplacesPresentMembersAndKeepsTheRest) {
  CheckOverlays(Doc{});
}

// A stored record is rarely at its defaults: the members a document leaves out keep what the record
// holds, not what a fresh one would.
TEST(JsonRecordTest, OverlayOnARecordAwayFromItsDefaultsKeepsItsValues) {
  // Run on a fresh record alone, the table could not tell a member that was kept from one reset to
  // its default.
  Doc worn;
  worn.zeta = 9, worn.alpha = 0.25f, worn.beta = -3, worn.on = false, worn.big = 77, worn.name = "worn";
  worn.main = Item{"w", 6, Kind::none};
  worn.items = {Item{"b", 4, Kind::none}, Item{}};
  worn.numbers = {5};
  worn.pair = {3, 4};
  worn.bonus = {{"k", 1}};
  ASSERT_NE(ToJson(worn), ToJson(Doc{})) << "every member differs from its default";
  CheckOverlays(worn);
}

TEST(JsonRecordTest, EmptyTextChangesNothingAndInvalidTextIsReported) {
  Doc d;
  d.zeta = 7;
  // Blank text counts as success here, unlike in FromJson below, which returns nothing for it.
  for (const char* blank : {"", " \r\n\t"}) EXPECT_TRUE(FromJsonOverwrite(blank, d));
  // Two kinds of failure: text that is not valid JSON, and valid JSON such as [1] or 5 whose top
  // level is not an object. The first two texts contain a readable zeta of 5, yet zeta must stay
  // 7, so nothing may be written before the whole text has parsed.
  for (const char* bad : {R"({"zeta":5,)", R"({"zeta":5} x)", "[1]", "5", "{zeta:5}", "\xFF"}) {
    JsonResult result = FromJsonOverwrite(bad, d);
    EXPECT_FALSE(result) << bad;
    EXPECT_FALSE(result.error.empty()) << bad;
  }
  EXPECT_EQ(d.zeta, 7);
}

TEST(JsonRecordTest, FromJsonBuildsFromDefaults) {
  auto item = FromJson<Item>(R"({"count":4})");
  ASSERT_TRUE(item);
  EXPECT_EQ(ToJson(*item), R"({"id":"x","count":4,"kind":1})");
  std::string error;
  EXPECT_FALSE(FromJson<Item>("{", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FromJson<Item>(""));

  Doc d;
  // 1.1f and 1/3 have no exact binary form, so the exact comparisons below need enough digits
  // written to restore the same bits.
  d.alpha = 1.1f, d.beta = 1.0 / 3, d.big = -5, d.items.push_back(Item{"ё", -3, Kind::none});
  d.bonus["k"] = 4;
  auto back = FromJson<Doc>(ToJson(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->alpha, d.alpha);
  EXPECT_EQ(back->beta, d.beta);
  EXPECT_EQ(ToJson(*back), ToJson(d));

  // The members come in another order than the declaration, and from both base and derived record,
  // so they are matched by name.
  auto prices = FromJson<Prices>(R"({"price":3,"use":true,"id":"v2"})");
  ASSERT_TRUE(prices);
  EXPECT_EQ(prices->price, 3);
  EXPECT_TRUE(prices->use);
  EXPECT_EQ(prices->id, "v2");
}

TEST(JsonRecordTest, SerialisationHooksRunAroundWritingAndReading) {
  Stamp s;
  // The text stops at minutes, so the extra 30 seconds are lost in writing and the value read back
  // is 30 less.
  s.when = *ParseDateTextSeconds("05.03.2027 7:04") + 30;
  EXPECT_EQ(ToJson(s), R"({"_dateTime":"05.03.2027 7:04"})");
  Stamp read;
  ASSERT_TRUE(FromJsonOverwrite(ToJson(s), read));
  EXPECT_EQ(read.when, s.when - 30);
  // read still holds the date from the previous overlay, so the 0 below shows that the hook
  // replaced it.
  ASSERT_TRUE(FromJsonOverwrite(R"({"_dateTime":"garbage"})", read));
  EXPECT_EQ(read.when, 0);
}

TEST(JsonTest, UntypedDocumentsKeepOrder) {
  auto doc = ParseJson(R"({"b":1,"a":[true,null,"ё"],"c":{"z":1.5,"y":{}}})");
  ASSERT_TRUE(doc);
  // b stays before a, where a sorted map would swap them, and non-ASCII text is written as it is,
  // without escapes.
  EXPECT_EQ(DumpCompact(*doc), R"({"b":1,"a":[true,null,"ё"],"c":{"z":1.5,"y":{}}})");
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":", &error));
  EXPECT_FALSE(error.empty());
  Json payload = Json::object();
  payload["word"] = "кот";
  payload["score"] = 3;
  EXPECT_EQ(DumpCompact(payload), R"({"word":"кот","score":3})");
}

}  // namespace
