/*
 * Answers questions about the service settings: page links, skipped level lines and whether the
 * dictionary may show. Those answers come from the values held in the object, while the install id
 * lives in the player prefs, which GetUserGUID reads and writes when it has to create or shorten
 * the id.
 */
#include "core/service_settings.h"

#include <algorithm>

#include "core/develop_mode.h"
#include "engine/core/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/guid.h"

namespace tg {

std::string ServiceSettings::BuildSiteUrl() {
  return TG_PUBLISHER_SITE;
}

namespace {

// Trailing slashes are removed before the path is added, so "site" and "site//" both give
// "site/privacy/".
std::string SitePage(std::string site, const char* path) {
  if (site.empty()) return {};
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + path;
}

}  // namespace

std::string ServiceSettings::PrivacyUrl() const {
  return SitePage(siteUrl, "/privacy/");
}

std::string ServiceSettings::TermsUrl() const {
  return SitePage(siteUrl, "/terms/");
}

bool ServiceSettings::IsLevelSkipped(int index) const {
  return std::find(skippedLevels.begin(), skippedLevels.end(), index) != skippedLevels.end();
}

int ServiceSettings::GetNextAllowedLevel(int levelId, int lineIndex) const {
  int skipped = 0;
  while (IsLevelSkipped(lineIndex + skipped)) ++skipped;
  return levelId + skipped;
}

bool ServiceSettings::CanShowDictionary() const {
  if (DevelopMode::IsDevelopMode()) return true;
  const std::string version = engine::Application::version();
  if (std::find(ignoreShowDictFlagVersions.begin(), ignoreShowDictFlagVersions.end(), version) !=
      ignoreShowDictFlagVersions.end())
    return true;
  return showDictionary;
}

std::string ServiceSettings::GetUserGUID() {
  std::string id = engine::PlayerPrefs::GetString(kUserGUIDKey, "");
  if (id.empty()) {
    id = engine::NewGuid();
    engine::PlayerPrefs::SetString(kUserGUIDKey, id);
  }
  // An id with hyphens is cut to its last non-empty group and written back: "a1-b2-c3" becomes
  // "c3". Later calls find no hyphen and return here.
  if (id.find('-') == std::string::npos) return id;
  std::string last;
  size_t start = 0;
  while (start <= id.size()) {
    size_t end = id.find('-', start);
    if (end == std::string::npos) end = id.size();
    if (end > start) last = id.substr(start, end - start);
    start = end + 1;
  }
  engine::PlayerPrefs::SetString(kUserGUIDKey, last);
  return last;
}

}  // namespace tg
