#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace engine {
namespace {

struct Item {
  std::string name;
  int amount = 0;
  TG_RECORD(name, amount)
};

struct Doc {
  int level = 1;
  bool on = true;
  std::vector<Item> items;
  std::map<std::string, int> counts;
  TG_RECORD(level, on, items, counts)
};

// A member that does not fit its field keeps the field's value and is named, path and all, so the caller
// can say what it corrected.
TEST(RecordSkips, MembersThatDoNotReadAreNamedAndKeepTheirValues) {
  struct Case {
    const char* text;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {R"({"level":3,"on":false,"items":[{"name":"a","amount":2}],"counts":{"x":1}})", {}},
      {R"({"level":"3"})", {"level"}},
      {R"({"level":99999999999,"on":1})", {"level", "on"}},
      {R"({"items":[{"name":"a","amount":2.5},7]})", {"items[0].amount", "items[1]"}},
      {R"({"counts":{"x":"one","y":2}})", {"counts.x"}},
      {R"({"unknown":5})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Doc doc;
    doc.level = 42;
    JsonResult result = FromJsonOverwrite(c.text, doc);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.skipped, c.skipped);
    if (!c.skipped.empty() && c.skipped.front() == "level") {
      EXPECT_EQ(doc.level, 42);
    }
  }
}

}  // namespace
}  // namespace engine
