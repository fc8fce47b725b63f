/*
 * Makes up league opponents: a gender, a name not yet taken and, if asked, a fitting avatar.
 * GetRandomUserList draws them one by one, with GetRandomName picking from the lists for the
 * current language and AvatarLibrary picking the picture. Init reads the options that say where
 * the lists are, so it belongs before the first draw; lists and avatars are loaded when first
 * needed. Missing data is replaced by a fallback, so a draw still gives a result.
 */
#include "leagues/my_league.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/text/strings.h"
#include "leagues/league_model.h"

namespace tg {

namespace {

struct AvatarDocument {
  std::vector<AvatarLibrary::Avatar> avatars;
  TG_RECORD(avatars)
};

MyLeague::Gender ResolveGender(MyLeague::Gender gender) {
  if (gender != MyLeague::Gender::n) return gender;
  return engine::Random::value() > 0.5f ? MyLeague::Gender::m : MyLeague::Gender::f;
}

std::vector<std::string> LoadList(const std::string& path) {
  if (path.empty()) return {};
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("MyLeagueController: нет списка ников " + path);
    return {};
  }
  return MyLeagueController::SplitNames(*text);
}

}  // namespace

// --- AvatarLibrary ------------------------------------------------------------------------------

AvatarLibrary AvatarLibrary::FromJson(std::string_view json) {
  AvatarLibrary library;
  AvatarDocument document;
  engine::JsonResult result = engine::FromJsonOverwrite(json, document);
  if (!result) engine::Log::Error("AvatarLibrary: " + result.error);
  library.avatars_ = std::move(document.avatars);
  // The library is never left empty: GetRandomAvatar falls back to the first entry, and
  // GetAvatarById clamps to count() - 1, which has to be at least 0.
  if (library.avatars_.empty()) {
    engine::Log::Error("AvatarLibrary: библиотека аватаров пуста, используем один нейтральный.");
    library.avatars_.push_back({});
  }
  // An avatar's id is its index.
  for (size_t i = 0; i < library.avatars_.size(); ++i) library.avatars_[i].id = static_cast<int>(i);
  return library;
}

AvatarLibrary AvatarLibrary::Load() {
  std::optional<std::string> text = engine::Resources::LoadText(kAssetPath);
  if (!text) engine::Log::Error(std::string("AvatarLibrary: нет ресурса ") + kAssetPath);
  return FromJson(text ? *text : std::string());
}

const AvatarLibrary::Avatar& AvatarLibrary::GetRandomAvatar(MyLeague::Gender gender) const {
  const MyLeague::Gender g = ResolveGender(gender);
  std::vector<const Avatar*> candidates;
  for (const Avatar& avatar : avatars_)
    if (avatar.gender == g || avatar.gender == MyLeague::Gender::n) candidates.push_back(&avatar);
  if (candidates.empty()) return avatars_.front();
  return *candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const AvatarLibrary::Avatar& AvatarLibrary::GetAvatarById(int id) const {
  // With 10 avatars, id 12 gives index 9 and id -3 gives index 0.
  const int index = std::clamp(id, 0, count() - 1);
  return avatars_[static_cast<size_t>(index)];
}

std::string AvatarLibrary::AvatarKey(int id) {
  return "avatar_" + std::to_string(id);
}

// --- MyLeagueController -------------------------------------------------------------------------

void MyLeagueController::Init() {
  LoadOptions();
}

void MyLeagueController::LoadOptions() {
  // Back to the defaults first, so a field the file leaves out does not keep a value from an
  // earlier load. Name lists already loaded are not touched.
  options_ = MyLeagueOptions();
  std::optional<std::string> text = engine::Resources::LoadText(kOptionsPath);
  if (!text) {
    engine::Log::Error(std::string("MyLeagueController: нет ") + kOptionsPath + ", пути по умолчанию.");
    return;
  }
  engine::JsonResult result = engine::FromJsonOverwrite(*text, options_);
  if (!result) engine::Log::Error("MyLeagueOptions: " + result.error);
}

std::vector<std::string> MyLeagueController::SplitNames(std::string_view text) {
  std::vector<std::string> names;
  for (const std::string& line : engine::SplitLines(text)) {
    std::string name = engine::Trim(line);
    // Tested after trimming, so an indented # line is skipped too; no name can begin with #.
    if (!name.empty() && name.front() != '#') names.push_back(std::move(name));
  }
  return names;
}

void MyLeagueController::LoadNicknames() {
  LoadNicknames(LeagueEnv::Current().Language());
}

void MyLeagueController::LoadNicknames(GameLanguage language) {
  const bool english = language == GameLanguage::English;
  boyNickmames_ = LoadList(english ? options_.boyNamesPathEnglish : options_.boyNamesPath);
  girlNicknames_ = LoadList(english ? options_.girlNamesPathEnglish : options_.girlNamesPath);
  // Set even when both lists came back empty, so a missing file is not looked for again at each
  // draw.
  namesLoaded_ = true;
  namesLanguage_ = language;
}

void MyLeagueController::SetNicknames(std::vector<std::string> boys, std::vector<std::string> girls) {
  boyNickmames_ = std::move(boys);
  girlNicknames_ = std::move(girls);
  namesLoaded_ = true;
  // Marked with the current language so that GetRandomName keeps these lists; after a change of
  // language it replaces them from the files.
  namesLanguage_ = LeagueEnv::Current().Language();
}

const std::vector<std::string>& MyLeagueController::GetNicknames(MyLeague::Gender gender) {
  switch (gender) {
    case MyLeague::Gender::f:
      return girlNicknames_;
    case MyLeague::Gender::m:
      return boyNickmames_;
    default:
      return none_;
  }
}

std::string MyLeagueController::GetRandomName(MyLeague::Gender gender) {
  return GetRandomName(gender, {});
}

std::string MyLeagueController::GetRandomName(MyLeague::Gender gender,
                                              const std::unordered_set<std::string>& used) {
  const MyLeague::Gender g = ResolveGender(gender);
  if (!namesLoaded_ || namesLanguage_ != LeagueEnv::Current().Language()) LoadNicknames();
  const std::vector<std::string>& names = GetNicknames(g);
  if (names.empty()) {
    // The other gender's list, else a numbered fallback: an empty list is no crash.
    const std::vector<std::string>& other =
        GetNicknames(g == MyLeague::Gender::m ? MyLeague::Gender::f : MyLeague::Gender::m);
    if (other.empty()) {
      // Starts past the number of names used: with 3 taken, Player4 is tried first. The set is
      // finite, so a free number turns up.
      for (int n = static_cast<int>(used.size()) + 1;; ++n) {
        std::string name = "Player" + std::to_string(n);
        if (!used.contains(name)) return name;
      }
    }
    // Recurses once at most, since the other list is known to hold names.
    return GetRandomName(g == MyLeague::Gender::m ? MyLeague::Gender::f : MyLeague::Gender::m, used);
  }
  const int count = static_cast<int>(names.size());
  const std::string* drawn = &names[static_cast<size_t>(engine::Random::Range(0, count))];
  // Redraws are capped, so a nearly used-up list does not hold up the draw; the scan that follows
  // finds a name still free, in list order.
  for (int redraw = 0; used.contains(*drawn) && redraw < kMaxNameRedraws; ++redraw)
    drawn = &names[static_cast<size_t>(engine::Random::Range(0, count))];
  if (!used.contains(*drawn)) return *drawn;
  for (const std::string& name : names)
    if (!used.contains(name)) return name;
  // Every name of the list is taken: the drawn one with a number.
  for (int n = 2;; ++n) {
    std::string name = *drawn + " " + std::to_string(n);
    if (!used.contains(name)) return name;
  }
}

std::vector<MyLeagueUser> MyLeagueController::GetRandomUserList(
    int userCount, bool createAvatars, float boyValue, const std::unordered_set<std::string>& taken) {
  std::vector<MyLeagueUser> users;
  std::unordered_set<std::string> used = taken;
  // A negative count would turn into a huge size_t; here it reserves nothing and the result is
  // empty.
  users.reserve(static_cast<size_t>(std::max(0, userCount)));
  for (int i = 0; i < userCount; ++i) {
    MyLeagueUser user;
    // boyValue is the share of m: 0.6 gives m for about 6 draws in 10.
    user.gender = engine::Random::value() < boyValue ? MyLeague::Gender::m : MyLeague::Gender::f;
    user.name = GetRandomName(user.gender, used);
    // Added before the next draw, so names differ within the list as well as from those in taken.
    used.insert(user.name);
    if (createAvatars) user.avatarId = GetAvatarLibrary().GetRandomAvatar(user.gender).id;
    users.push_back(std::move(user));
  }
  return users;
}

const AvatarLibrary& MyLeagueController::GetAvatarLibrary() {
  if (!avatarLibrary_) avatarLibrary_ = std::make_unique<AvatarLibrary>(AvatarLibrary::Load());
  return *avatarLibrary_;
}

// The next GetRandomName loads from the files again, so lists given to SetNicknames are gone for
// good. The avatar library stays loaded.
void MyLeagueController::UnloadAll() {
  boyNickmames_.clear();
  girlNicknames_.clear();
  namesLoaded_ = false;
}

}  // namespace tg
