#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
