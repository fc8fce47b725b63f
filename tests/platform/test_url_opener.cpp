/*
 * Checks which links may leave the game and what is started for them. The first test asks the link
 * check directly, and the others go through the opener, which also needs a display. A recording
 * launcher stands in for the real one where a link may be accepted, so no browser starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/url_opener.h"

namespace platform {
namespace {

TEST(UrlOpener, OnlyWebAndMailLinksWithoutWhiteSpaceOpen) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"mailto:support@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nx", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpener, ARefusedLinkStartsNothing) {
  XdgUrlOpener opener;
  EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
}

// The refusal itself, with a display present: only a link that passes the check reaches the opener.
TEST(UrlOpener, WithADisplayOnlyAnAcceptedLinkIsHandedToXdgOpen) {
  engine::testing::World world;
  struct Case {
    const char* url;
    bool display;
    bool started;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true, true},   {"mailto:support@example.com", true, true},
      {"https://example.com/privacy", false, false}, {"file:///etc/passwd", true, false},
      {"javascript:alert(1)", true, false},          {"--help", true, false},
      {"https://example.com/a b", true, false},
  };
  for (const Case& c : cases) {
    // A new list for each case, so a launch from an earlier link cannot be counted again.
    std::vector<std::vector<std::string>> launched;
    XdgUrlOpener opener([&] { return c.display; },
                        [&](const std::vector<std::string>& argv) {
                          launched.push_back(argv);
                          return true;
                        });
    EXPECT_EQ(opener.OpenUrl(c.url), c.started) << c.url;
    // The link must be one argument of its own, exactly as given, directly after the program name.
    if (c.started)
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
    else
      EXPECT_TRUE(launched.empty()) << c.url;
  }
}

}  // namespace
}  // namespace platform
