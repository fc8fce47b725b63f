/*
 * Checks how the users of a league table are drawn: nickname texts are split into lists, users are
 * picked from those lists with a share of boys, and each gets an avatar by id. The fixture
 * initialises one controller per test; a test then replaces its lists, through LoadNicknames after
 * a language change or directly through SetNicknames, before it draws. Random results are checked
 * by set sizes and tolerances, not by exact sequences.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "engine/testing/world.h"
#include "leagues/league_model.h"
#include "leagues/my_league.h"

namespace tg {
namespace {

using MyLeague::Gender;

class MyLeagueTest : public ::testing::Test {
 protected:
  MyLeagueTest() { names.Init(); }
  // The world is declared before the controller, so it is built first and destroyed last; Init
  // runs in the constructor's body, when both exist.
  engine::testing::World world;
  MyLeagueController names;
};

// Both line endings count as separators, spaces around a name are trimmed, and blank lines and
// lines starting with # give no entry, so a text of only blanks gives an empty list.
TEST_F(MyLeagueTest, NicknameTextsSplitIntoNonEmptyNames) {
  EXPECT_EQ(MyLeagueController::SplitNames("Anna\r\n\r\n  Kate \r\nLily\n\n# a comment\nZoe"),
            (std::vector<std::string>{"Anna", "Kate", "Lily", "Zoe"}));
  EXPECT_TRUE(MyLeagueController::SplitNames("\r\n \n").empty());
}

// A table of 30 from the lists of both languages: distinct names, about a quarter boys, avatars of the
// user's gender or neutral ones.
TEST_F(MyLeagueTest, ATablesUsersHaveDistinctNamesAndMatchingAvatars) {
  const AvatarLibrary& avatars = names.GetAvatarLibrary();
  ASSERT_EQ(avatars.count(), 48);
  for (GameLanguage language : {GameLanguage::Russian, GameLanguage::English}) {
    // The language has to change before LoadNicknames for each pass to test its own lists. The
    // lambda copies the loop variable, because it stays installed after the pass ends.
    LeagueEnv::Current().language = [language] { return language; };
    names.LoadNicknames();
    // Sets drop repeated entries, so the size limits below count different names, not lines.
    std::set<std::string> boys(names.GetNicknames(Gender::m).begin(), names.GetNicknames(Gender::m).end());
    std::set<std::string> girls(names.GetNicknames(Gender::f).begin(), names.GetNicknames(Gender::f).end());
    EXPECT_GE(boys.size(), 50u);
    EXPECT_GE(girls.size(), 60u);
    int boysDrawn = 0;
    for (int table = 0; table < 20; ++table) {
      // Each language draws 20 tables of 30 users, 600 in all, with 0.25 as the share of boys.
      std::vector<MyLeagueUser> users = names.GetRandomUserList(30, true, 0.25f);
      ASSERT_EQ(users.size(), 30u);
      std::set<std::string> distinct;
      for (const MyLeagueUser& user : users) {
        distinct.insert(user.name);
        EXPECT_TRUE((user.gender == Gender::m ? boys : girls).contains(user.name)) << user.name;
        const Gender avatar = avatars.GetAvatarById(user.avatarId).gender;
        EXPECT_TRUE(avatar == user.gender || avatar == Gender::n);
        boysDrawn += user.gender == Gender::m;
      }
      // A name given to two users would shrink the set below 30; the check is per table, so names
      // may come back in another table.
      EXPECT_EQ(distinct.size(), 30u);
    }
    // At a share of 0.25 about 150 of the 600 users are boys, and the tolerance accepts roughly
    // 114 to 186. For independent draws the standard deviation would be near 0.018, so a chance
    // failure is rare.
    EXPECT_NEAR(boysDrawn / 600.0, 0.25, 0.06);
  }
}

// Lists shorter than a table's users of one gender, and empty lists, still end with distinct names;
// the list's last entry is drawn too.
TEST_F(MyLeagueTest, ShortAndEmptyListsEndWithDistinctNames) {
  // The five names here can't cover 30 users, so at least 25 users need a name that isn't a plain
  // list entry.
  names.SetNicknames({"Jack", "Max"}, {"Emma", "Lily", "Zoe"});
  std::vector<MyLeagueUser> users = names.GetRandomUserList(30, false, 0.25f);
  std::set<std::string> distinct;
  for (const MyLeagueUser& user : users) distinct.insert(user.name);
  EXPECT_EQ(distinct.size(), 30u);

  std::map<std::string, int> drawn;
  for (int i = 0; i < 300; ++i) ++drawn[names.GetRandomName(Gender::f)];
  // The size is checked before drawn["Zoe"] is read, because indexing a map inserts a missing key
  // and would hide an absent name.
  EXPECT_EQ(drawn.size(), 3u) << "every entry, the last one included";
  EXPECT_GT(drawn["Zoe"], 0);

  names.SetNicknames({}, {});
  std::vector<MyLeagueUser> fallback = names.GetRandomUserList(4, false, 0.5f);
  std::set<std::string> fallbackNames;
  for (const MyLeagueUser& user : fallback) fallbackNames.insert(user.name);
  // With no lists at all, names are numbered from 1 up to the number of users; the set ignores the
  // order they come in.
  EXPECT_EQ(fallbackNames, (std::set<std::string>{"Player1", "Player2", "Player3", "Player4"}));
}

TEST_F(MyLeagueTest, AvatarIdsAreClampedIntoTheLibrary) {
  const AvatarLibrary& avatars = names.GetAvatarLibrary();
  // Ids below the range give the first avatar and ids above it the last: -3 becomes 0, and 48
  // becomes 47. Ids inside the range equal their index.
  EXPECT_EQ(avatars.GetAvatarById(-3).id, 0);
  EXPECT_EQ(avatars.GetAvatarById(avatars.count()).id, avatars.count() - 1);
  for (int i = 0; i < avatars.count(); ++i) EXPECT_EQ(avatars.GetAvatarById(i).id, i);
  EXPECT_EQ(AvatarLibrary::AvatarKey(7), "avatar_7");
  AvatarLibrary empty = AvatarLibrary::FromJson("");
  EXPECT_EQ(empty.count(), 1);
  EXPECT_EQ(empty.GetRandomAvatar(Gender::f).id, 0);
}

}  // namespace
}  // namespace tg
