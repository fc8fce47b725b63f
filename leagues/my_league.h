// Bot nicknames and avatars. `MyLeagueController` draws names from two nickname lists of
// the game language (boys' and girls'), and avatars of the matching gender from the avatar library.
// The data are authored files in assets/leagues/ (README.md there documents them):
//   MyLeagueOptions.json            the list paths, one pair per game language
//   nicknames_{boys,girls}_{ru,en}.txt   one nickname per line (CR LF and blank lines allowed)
//   avatars.json                     the avatar library: per avatar its id (= its index), gender and the
//                                    description that the UI draws it from (AvatarDescription)
//
// Draws (engine generator; integer draws exclude the upper bound): a list's every entry, the last
// included, takes part. A name already used in the list being built is
// redrawn at most `kMaxNameRedraws` times, then the first unused name in list order is taken, and when
// every name is used the drawn one gets a number (" 2", " 3", ...): the draw always ends. An empty list
// gives the fallback nickname "Player" + a number.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/game_language.h"
#include "engine/format/enum_names.h"
#include "engine/json/record.h"

namespace tg {

namespace MyLeague {
#define TG_MY_LEAGUE_GENDERS(X) X(n) X(m) X(f)
TG_ENUM(Gender, TG_MY_LEAGUE_GENDERS)
}  // namespace MyLeague

struct MyLeagueOptions {
  std::string boyNamesPath = "leagues/nicknames_boys_ru";
  std::string girlNamesPath = "leagues/nicknames_girls_ru";
  std::string boyNamesPathEnglish = "leagues/nicknames_boys_en";
  std::string girlNamesPathEnglish = "leagues/nicknames_girls_en";
  std::string boyAvatarPath;
  std::string girlAvatarPath;
  bool useCommonAvatarPath = true;
  TG_RECORD(boyNamesPath, girlNamesPath, boyNamesPathEnglish, girlNamesPathEnglish, boyAvatarPath,
            girlAvatarPath, useCommonAvatarPath)
};

struct MyLeagueUser {
  std::string userId;  // empty for generated users
  std::string name;
  MyLeague::Gender gender = MyLeague::Gender::n;
  int avatarId = 0;
};

// How the UI draws an avatar procedurally, in the game's style: a sea creature on a round badge.
// Every field is a small index or a colour "#RRGGBB"; assets/leagues/README.md lists the values.
struct AvatarDescription {
  std::string creature = "fish";  // fish, crab, octopus, turtle, seahorse, jellyfish, starfish, whale
  std::string bodyColor = "#F2A541";
  std::string accentColor = "#FFFFFF";
  std::string backgroundColor = "#2E86AB";
  int eyes = 0;                    // 0 round, 1 sleepy, 2 wink, 3 big
  int mouth = 0;                   // 0 smile, 1 open, 2 tongue, 3 neutral
  std::string accessory = "none";  // none, bow, cap, crown, glasses, flower, headphones, star
  TG_RECORD(creature, bodyColor, accentColor, backgroundColor, eyes, mouth, accessory)
};

class AvatarLibrary {
 public:
  static constexpr const char* kAssetPath = "leagues/avatars";

  struct Avatar {
    int id = 0;
    MyLeague::Gender gender = MyLeague::Gender::n;
    AvatarDescription look;
    TG_RECORD(id, gender, look)
  };

  // The library of the asset; one neutral avatar when the asset is missing or empty.
  static AvatarLibrary Load();
  static AvatarLibrary FromJson(std::string_view json);

  const std::vector<Avatar>& avatars() const { return avatars_; }
  int count() const { return static_cast<int>(avatars_.size()); }
  // Gender n becomes m when a float draw in 0..1 is above 0.5, else f; one of the avatars of that gender
  // or of gender n, in list order, by an integer draw over all of them.
  const Avatar& GetRandomAvatar(MyLeague::Gender gender) const;
  // The entry at id clamped to 0..count − 1.
  const Avatar& GetAvatarById(int id) const;
  // The avatar's stable id text for the UI's drawing cache: "avatar_{id}".
  static std::string AvatarKey(int id);

 private:
  std::vector<Avatar> avatars_;
};

class MyLeagueController {
 public:
  static constexpr const char* kOptionsPath = "leagues/MyLeagueOptions";
  static constexpr int kMaxNameRedraws = 32;

  void Init();  // LoadOptions()
  void LoadOptions();
  // The two lists of the current game language (LeagueEnv::Language()).
  void LoadNicknames();
  void LoadNicknames(GameLanguage language);
  // Lines split at CR and LF, empty lines and surrounding blanks dropped.
  static std::vector<std::string> SplitNames(std::string_view text);
  // The girls' list for f, the boys' for m, empty for n.
  const std::vector<std::string>& GetNicknames(MyLeague::Gender gender);
  // A name of that gender (n: m when a float draw is above 0.5, else f); loads the lists of the game
  // language first when they are not loaded yet (a list that loads empty is not read again).
  std::string GetRandomName(MyLeague::Gender gender);
  // The same, avoiding `used` as the header describes.
  std::string GetRandomName(MyLeague::Gender gender, const std::unordered_set<std::string>& used);
  // For each user: m when a float draw in 0..1 is below boyValue, else f; a name unused in this list;
  // with createAvatars, avatarId of GetRandomAvatar(gender).
  // `taken`: names already in the table the users join, avoided as well.
  std::vector<MyLeagueUser> GetRandomUserList(int userCount, bool createAvatars, float boyValue,
                                              const std::unordered_set<std::string>& taken = {});
  const AvatarLibrary& GetAvatarLibrary();
  void UnloadAll();

  const MyLeagueOptions& options() const { return options_; }
  // Replaces the lists (tests).
  void SetNicknames(std::vector<std::string> boys, std::vector<std::string> girls);

 private:
  MyLeagueOptions options_;
  std::vector<std::string> boyNickmames_;
  std::vector<std::string> girlNicknames_;
  std::vector<std::string> none_;
  std::unique_ptr<AvatarLibrary> avatarLibrary_;
  bool namesLoaded_ = false;
  GameLanguage namesLanguage_ = GameLanguage::Russian;
};

}  // namespace tg
