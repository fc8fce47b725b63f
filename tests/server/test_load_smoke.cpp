// The load tool, briefly: a few simulated clients register, write profiles and log in without a failure,
// and a few pairs duel through two servers over Redis. The figures it prints are for people; nothing here
// reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/server/redis_server.h"

namespace {

TEST(LoadSmokeTest, AFewClientsRegisterWriteAndLogInWithoutAFailure) {
  std::string bin = TG_BINARY_DIR;
  std::string command =
      bin + "/tideglass-server-load --server " + bin +
      "/tideglass-server --clients 20 --logins 2 --pace-register 0 --pace-login 0 > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(LoadSmokeTest, AFewPairsDuelThroughTwoServersOverRedis) {
  if (!tg::server::testing::RedisServer::Installed()) GTEST_SKIP() << "redis-server is not installed";
  std::string bin = TG_BINARY_DIR;
  std::string command =
      bin + "/tideglass-server-load --server " + bin + "/tideglass-server --duel-pairs 5 > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
