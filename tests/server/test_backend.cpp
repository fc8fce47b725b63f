/*
 * Sends JSON requests to a Backend and checks its replies, the messages it pushes and what it has
 * stored. Most tests run on in-memory storage with a clock that moves when they add to now; Data()
 * expects success and unwraps the reply, while Ask() and CallAs() hand back refusals to be
 * examined. Where a refusal must change nothing, the test compares storage->Dump() from before and
 * after it. The last test builds its own backend on a SQLite file, closes it and expects the same
 * dump from the reopened file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/server/backend_fixture.h"

namespace tg::server::testing {
namespace {

using nlohmann::json;

TEST_F(BackendTest, AnonymousSignInMakesANewAccountEachTime) {
  json first = Anonymous(), second = Anonymous();
  EXPECT_EQ(first["uid"].get<std::string>().size(), 28u);
  EXPECT_NE(first["uid"], second["uid"]);
  // An account with no provider linked reports this id; after a sign-in through a linked provider
  // the id is that provider's, as the next test shows.
  EXPECT_EQ(first["providerId"], "Firebase");
  EXPECT_TRUE(first["isAnonymous"].get<bool>());
}

TEST_F(BackendTest, LinkingKeepsTheUidAndSigningInWithTheCredentialFindsIt) {
  json user = Anonymous();
  // Credential() sends a request of its own while the arguments are built, so the provider's
  // sign-in is answered before the link request goes out.
  json linked = Data({{"op", "linkWithCredential"},
                      {"token", user["idToken"]},
                      {"provider", "playgames"},
                      {"credential", Credential("playgames", "alice")}});
  EXPECT_EQ(linked["uid"], user["uid"]);
  EXPECT_EQ(linked["providers"], json::array({"playgames"}));
  EXPECT_FALSE(linked["isAnonymous"].get<bool>());

  // Another installation: anonymous first, then the provider's credential replaces that user.
  json other = Anonymous();
  // No token is sent: the account is found from the credential alone. It comes from a second
  // sign-in at the provider, so what ties it to the first user is the provider and account name.
  json signedIn = Data({{"op", "signInWithCredential"},
                        {"provider", "playgames"},
                        {"credential", Credential("playgames", "alice")}});
  EXPECT_EQ(signedIn["uid"], user["uid"]);
  EXPECT_NE(signedIn["uid"], other["uid"]);
  EXPECT_EQ(signedIn["providerId"], "playgames");
}

TEST_F(BackendTest, ACredentialNobodyLinkedSignsInToANewAccount) {
  json user = Anonymous();
  json signedIn = Data({{"op", "signInWithCredential"},
                        {"provider", "facebook"},
                        {"credential", Credential("facebook", "bob")}});
  EXPECT_NE(signedIn["uid"], user["uid"]);
  // A new account made from a credential takes the provider's account name as its display name.
  EXPECT_EQ(signedIn["displayName"], "bob");
}

TEST_F(BackendTest, LinkingRefusalsCarryTheTextsClientsMatch) {
  // Holds the facebook account carol and her e-mail address; the cases and the sign-in below all
  // collide with this one user.
  json owner = Anonymous();
  Data({{"op", "linkWithCredential"},
        {"token", owner["idToken"]},
        {"provider", "facebook"},
        {"credential", Credential("facebook", "carol", "carol@example.org")}});
  struct Case {
    const char* what;
    // A function, so that a case can make its user when its turn comes; the first case hands back
    // the existing owner instead.
    std::function<json()> user;
    const char* provider;
    std::string account, email;
    const char* code;
    const char* message;
  } cases[] = {
      {"second link of one provider", [&] { return owner; }, "facebook", "carol2", "",
       "ProviderAlreadyLinked", "User has already been linked to the given provider."},
      {"credential of another account", [&] { return Anonymous(); }, "facebook", "carol", "",
       "CredentialAlreadyInUse", "This credential is already associated with a different user account."},
      {"e-mail of another account", [&] { return Anonymous(); }, "playgames", "dave", "carol@example.org",
       "EmailAlreadyInUse", "The email address is already in use by another account."},
  };
  for (const auto& c : cases) {
    json user = c.user();
    std::string credential = Credential(c.provider, c.account, c.email);
    // Taken after the user and the credential exist, so that whatever making them stores is not
    // mistaken for a change by the refused link.
    auto before = storage->Dump();
    json reply = Ask({{"op", "linkWithCredential"},
                      {"token", user["idToken"]},
                      {"provider", c.provider},
                      {"credential", credential}});
    EXPECT_FALSE(reply["ok"].get<bool>()) << c.what;
    EXPECT_EQ(reply["code"], c.code) << c.what;
    EXPECT_EQ(reply["message"], c.message) << c.what;
    EXPECT_EQ(storage->Dump(), before) << c.what;
  }
  // A sign-in with a new provider whose e-mail belongs to an account of another provider.
  json reply = Ask({{"op", "signInWithCredential"},
                    {"provider", "playgames"},
                    {"credential", Credential("playgames", "erin", "carol@example.org")}});
  // The e-mail clash has a different code here than in the link case above: there a signed-in user
  // adds a provider, here nobody is signed in and the address already belongs to the facebook
  // account.
  EXPECT_EQ(reply["code"], "AccountExistsWithDifferentCredential");
  EXPECT_EQ(
      reply["message"],
      "An account already exists with the same email address but different sign-in credentials. Sign in "
      "using a provider associated with this email address.");
}

TEST_F(BackendTest, ARefusedLinkLeavesNoLinkBehind) {
  json owner = Anonymous();
  Data({{"op", "linkWithCredential"},
        {"token", owner["idToken"]},
        {"provider", "facebook"},
        {"credential", Credential("facebook", "frank", "frank@example.org")}});
  json user = Anonymous();
  std::string credential = Credential("playgames", "gina", "frank@example.org");
  json reply = Ask({{"op", "linkWithCredential"},
                    {"token", user["idToken"]},
                    {"provider", "playgames"},
                    {"credential", credential}});
  EXPECT_EQ(reply["code"], "EmailAlreadyInUse");
  // Looked up from both sides, by user and by provider account, so a link written before the
  // e-mail check and not undone would show in either one.
  EXPECT_TRUE(storage->LinksOf(user["uid"]).empty());
  EXPECT_FALSE(storage->FindLink("playgames", "gina"));
}

TEST_F(BackendTest, TheIdentityStandInChecksItsPasswordsAndCredentialsExpire) {
  // The first sign-in of hank sets his password, the one that Credential() sends; the request
  // below differs from it in the password alone.
  Credential("playgames", "hank");
  json wrong =
      Ask({{"op", "identitySignIn"}, {"provider", "playgames"}, {"account", "hank"}, {"password", "not-it"}});
  EXPECT_EQ(wrong["code"], "Unauthenticated");
  std::string credential = Credential("playgames", "hank");
  // One is a genuine credential with a character added, the other is made up whole. Both are
  // refused as bad arguments, not as a failed sign-in.
  for (const std::string& forged : {credential + "0", std::string("playgames.hank.9999999999.00")}) {
    json reply = Ask({{"op", "signInWithCredential"}, {"provider", "playgames"}, {"credential", forged}});
    EXPECT_EQ(reply["code"], "InvalidArgument");
  }
  // The credential itself is genuine and still fresh, so the refusal comes from naming a provider
  // it was not issued for.
  json otherProvider =
      Ask({{"op", "signInWithCredential"}, {"provider", "facebook"}, {"credential", credential}});
  EXPECT_EQ(otherProvider["code"], "InvalidArgument");
  // One second past the 300 that BackendHarness sets; the clock has not moved since the credential
  // was issued.
  now += 301;
  json late = Ask({{"op", "signInWithCredential"}, {"provider", "playgames"}, {"credential", credential}});
  EXPECT_EQ(late["code"], "InvalidArgument");
}

TEST_F(BackendTest, ProfileWriteAndReadOfTheUsersNode) {
  json user = Anonymous();
  std::string uid = user["uid"];
  // The markup around the name is stripped before it is stored, as the node read below shows.
  json reply =
      CallAs(user, "setPlayerProfile", {{"username", "<b>Marina</b>"}, {"avatarId", 4}, {"userId", uid}});
  ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
  json node = Data({{"op", "get"}, {"token", user["idToken"]}, {"path", "users/" + uid}});
  // Compares the whole node, so a field added to new profiles fails here until it is listed. The
  // counters start at 0 and the rating at 1400.
  EXPECT_EQ(node, json({{"username", "Marina"},
                        {"avatarId", 4},
                        {"wins", 0},
                        {"loses", 0},
                        {"level", 0},
                        {"exp", 0},
                        {"rating", 1400}}));
  json nobody = Anonymous();
  // Signing in creates no node under users/: it appears with the first profile write, and until
  // then a read succeeds with null.
  EXPECT_TRUE(Data({{"op", "get"},
                    {"token", nobody["idToken"]},
                    {"path", "users/" + nobody["uid"].get<std::string>()}})
                  .is_null());
}

TEST_F(BackendTest, APayloadNamingAnotherUserIsRefusedAndChangesNothing) {
  json victim = Anonymous(), forger = Anonymous();
  CallAs(victim, "setPlayerProfile", {{"username", "Victim"}, {"avatarId", 1}, {"userId", victim["uid"]}});
  // The victim's profile is already stored, so the dump would show an overwrite as well as an
  // added node. It is compared after all three refused requests below.
  auto before = storage->Dump();
  // The token is the forger's own and valid; the mismatch with userId is what is refused.
  json reply =
      CallAs(forger, "setPlayerProfile", {{"username", "Owned"}, {"avatarId", 2}, {"userId", victim["uid"]}});
  EXPECT_EQ(reply["code"], "PermissionDenied");
  // Without userId the call is refused as malformed; the token's owner is not filled in for it.
  json missing = CallAs(forger, "setPlayerProfile", {{"username", "Owned"}, {"avatarId", 2}});
  EXPECT_EQ(missing["code"], "InvalidArgument");
  // Reading is closed too: the node at users/ is for its owner, and others go through getUserInfo,
  // tested next.
  json read = Ask(
      {{"op", "get"}, {"token", forger["idToken"]}, {"path", "users/" + victim["uid"].get<std::string>()}});
  EXPECT_EQ(read["code"], "PermissionDenied");
  EXPECT_EQ(storage->Dump(), before);
}

TEST_F(BackendTest, GetUserInfoGivesAnotherPlayersPublicFieldsOnly) {
  json other = Anonymous(), me = Anonymous();
  CallAs(other, "setPlayerProfile", {{"username", "Rival"}, {"avatarId", 7}, {"userId", other["uid"]}});
  json reply = CallAs(me, "getUserInfo", {{"userId", other["uid"]}});
  ASSERT_TRUE(reply["ok"].get<bool>());
  // The stored node also has exp, which must not appear here; comparing the whole object catches a
  // field that leaks.
  EXPECT_EQ(reply["data"], json({{"username", "Rival"},
                                 {"wins", 0},
                                 {"loses", 0},
                                 {"level", 0},
                                 {"rating", 1400},
                                 {"avatarId", 7}}));
  EXPECT_EQ(CallAs(me, "getUserInfo", {{"userId", "nobody"}})["code"], "NotFound");
}

TEST_F(BackendTest, AValueListenerFiresAtAttachAndOnEachChange) {
  json user = Anonymous();
  std::string uid = user["uid"], path = "users/" + uid;
  json reply = Ask({{"op", "listen"}, {"token", user["idToken"]}, {"path", path}});
  ASSERT_TRUE(reply["ok"].get<bool>());
  long listenId = reply["data"]["listenId"];
  // The value at attach comes as a second frame of the reply to listen, not through Push(), so it
  // lands in after and peer->pushed is still empty. It is null because no profile has been written
  // yet.
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]["listenId"], listenId);
  EXPECT_TRUE(after[0]["data"].is_null());

  auto other = std::make_shared<RecordingPeer>();  // the write comes from another connection
  for (const char* name : {"One", "Two"}) {
    Ask({{"op", "call"},
         {"token", user["idToken"]},
         {"name", "setPlayerProfile"},
         {"data", {{"username", name}, {"avatarId", 0}, {"userId", uid}}}},
        other);
  }
  // Two writes give two pushes, in the order written. They go to the connection that listened,
  // although both writes came over the other one.
  ASSERT_EQ(peer->pushed.size(), 2u);
  EXPECT_EQ(peer->pushed[0]["data"]["username"], "One");
  EXPECT_EQ(peer->pushed[1]["data"]["username"], "Two");
  EXPECT_TRUE(other->pushed.empty());

  Data({{"op", "unlisten"}, {"token", user["idToken"]}, {"listenId", listenId}});
  // This write goes over the listening connection itself, and the count must still stay at 2.
  CallAs(user, "setPlayerProfile", {{"username", "Three"}, {"avatarId", 0}, {"userId", uid}});
  EXPECT_EQ(peer->pushed.size(), 2u);
}

TEST_F(BackendTest, TokensExpireAndTheRefreshTokenGivesANewOne) {
  json user = Anonymous();
  // One second past the 3600 that BackendHarness sets for a token.
  now += 3601;
  json late = CallAs(user, "getUserInfo", {{"userId", user["uid"]}});
  EXPECT_EQ(late["code"], "Unauthenticated");
  EXPECT_EQ(late["message"], "token expired: refresh it");
  // The refresh token outlives the expired token and leads to the same uid.
  json fresh = Data({{"op", "refreshToken"}, {"refreshToken", user["refreshToken"]}});
  EXPECT_EQ(fresh["uid"], user["uid"]);
  // A made-up refresh token that starts with a real uid is refused, so knowing the uid is not
  // enough.
  EXPECT_EQ(Ask({{"op", "refreshToken"}, {"refreshToken", user["uid"].get<std::string>() + ".00"}})["code"],
            "Unauthenticated");
}

TEST_F(BackendTest, SavedGamesKeepTheLongerPlayedTime) {
  json user = Anonymous();
  auto write = [&](const char* data, long played) {
    return Data({{"op", "savedGameWrite"},
                 {"token", user["idToken"]},
                 {"name", "k7p_save_data"},
                 {"data", data},
                 {"playedTime", played}});
  };
  auto read = [&] {
    return Data({{"op", "savedGameRead"}, {"token", user["idToken"]}, {"name", "k7p_save_data"}});
  };
  // A game never saved is a successful reply with found false, not an error.
  EXPECT_FALSE(read()["found"].get<bool>());
  EXPECT_EQ(write("long game", 5000)["kept"], "written");
  // The reply says which copy won: 10 is less than the stored 5000, so the stored game stays and
  // the write still succeeds. Below, 6000 beats 5000 and replaces it.
  EXPECT_EQ(write("fresh install", 10)["kept"], "stored");
  EXPECT_EQ(read()["data"], "long game");
  EXPECT_EQ(write("longer still", 6000)["kept"], "written");
  EXPECT_EQ(read()["playedTime"], 6000);
}

TEST_F(BackendTest, AProviderSessionResumesWithoutThePasswordUntilItIsUnknown) {
  json first = Data(
      {{"op", "identitySignIn"}, {"provider", "playgames"}, {"account", "ivy"}, {"password", "secret1"}});
  std::string session = first["session"];
  json resumed = Data({{"op", "identityResume"}, {"provider", "playgames"}, {"session", session}});
  EXPECT_EQ(resumed["account"], "ivy");
  EXPECT_EQ(resumed["displayName"], "ivy");
  // The credential that comes with a resumed session is a working one, so no password is needed to
  // sign in again.
  EXPECT_TRUE(Ask({{"op", "signInWithCredential"},
                   {"provider", "playgames"},
                   {"credential", resumed["credential"]}})["ok"]);
  // The second is the tail of ivy's session under another name: substr(4) cuts off "ivy." and
  // keeps the rest. The third is the true session, sent below to the wrong provider.
  for (const std::string& bad :
       {std::string("ivy.00"), std::string("nobody.") + session.substr(4), session}) {
    const char* provider = bad == session ? "facebook" : "playgames";
    json refused = Ask({{"op", "identityResume"}, {"provider", provider}, {"session", bad}});
    EXPECT_EQ(refused["code"], "Unauthenticated") << bad;
  }
}

TEST_F(BackendTest, AProviderAccountsSavedGameIsSharedByItsDevicesWhoeverIsSignedIn) {
  json signedIn = Anonymous();
  // Sends no token: the provider's credential alone picks the saved game. The request is taken by
  // value, so the fields added here stay out of the caller's.
  auto game = [&](json op) {
    op["name"] = "k7p_save_data";
    op["provider"] = "playgames";
    op["credential"] = Credential("playgames", "june");  // each device asks for its own
    return Ask(op);
  };
  EXPECT_TRUE(game({{"op", "savedGameWrite"}, {"data", "from A"}, {"playedTime", 70}})["ok"]);
  json read = game({{"op", "savedGameRead"}});
  EXPECT_EQ(read["data"]["data"], "from A");
  EXPECT_EQ(read["data"]["playedTime"], 70);
  // Not the backend account's own saved game, and no saved game without a valid credential.
  json own = Data({{"op", "savedGameRead"}, {"token", signedIn["idToken"]}, {"name", "k7p_save_data"}});
  // The game just written belongs to june's provider account, so the signed-in user's own slot of
  // the same name is still empty.
  EXPECT_FALSE(own["found"].get<bool>());
  json forged = Ask({{"op", "savedGameRead"}, {"name", "k7p_save_data"}, {"provider", "playgames"},
                     {"credential", "playgames.june.9999999999.00"}});
  EXPECT_EQ(forged["code"], "InvalidArgument");
}

TEST(SqliteStorageTest, KeepsEverythingAcrossARestart) {
  // The process id keeps test runs going on at the same time out of each other's file.
  auto dir = std::filesystem::temp_directory_path() / ("tg-server-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string file = (dir / "db.sqlite3").string();
  std::vector<std::string> before;
  {
    // The inner scope destroys the backend and then the storage it refers to, so the file is
    // closed before it is opened again below.
    auto storage = MakeSqliteStorage(file);
    Backend backend(*storage, {});
    auto peer = std::make_shared<RecordingPeer>();
    auto user = json::parse(backend.Handle(peer, R"({"id":1,"op":"signInAnonymously"})").at(0))["data"];
    json call = {{"id", 2},
                 {"op", "call"},
                 {"token", user["idToken"]},
                 {"name", "setPlayerProfile"},
                 {"data", {{"username", "Kept"}, {"avatarId", 1}, {"userId", user["uid"]}}}};
    ASSERT_TRUE(json::parse(backend.Handle(peer, call.dump()).at(0))["ok"].get<bool>());
    before = storage->Dump();
    // A transaction that throws leaves nothing behind.
    EXPECT_THROW(storage->Atomically([&] {
      // The dump was taken before this write. If the rollback failed, users/x would be in the
      // reopened file and the comparison after the restart would catch it.
      storage->PutNode("users/x", "{}");
      throw std::runtime_error("stop");
    }),
                 std::runtime_error);
  }
  auto reopened = MakeSqliteStorage(file);
  EXPECT_EQ(reopened->Dump(), before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg::server::testing
