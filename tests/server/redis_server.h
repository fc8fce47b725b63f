// A redis-server of the test's own on a loopback port, in a temporary folder, with append-only persistence
// synced every second (what a process crash cannot lose: Redis writes before it answers); stopped and
// removed with the test. Tests skip when redis-server is not installed.
#pragma once

#include <hiredis/hiredis.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "server/child_process.h"

namespace tg::server::testing {

class RedisServer {
 public:
  static bool Installed() {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');) {
      if (access((dir + "/redis-server").c_str(), X_OK) == 0) return true;
    }
    return false;
  }

  RedisServer() : port_(FreeLoopbackPort()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("tg-redis-" + std::to_string(getpid()) + "-" + std::to_string(port_));
    std::filesystem::create_directories(dir_);
    Start();
  }
  ~RedisServer() {
    process_.reset();
    std::filesystem::remove_all(dir_);
  }

  void Start() {
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                                 "--dir", dir_.string(), "--appendonly", "yes", "--appendfsync", "everysec",
                                 "--save", "", "--logfile", (dir_ / "redis.log").string()},
        false);
    if (!WaitForLoopbackPort(port_, 10) || !WaitUntilLoaded()) {
      throw std::runtime_error("redis-server did not start");
    }
  }
  // As a crash: nothing is flushed on the way out.
  void Kill() { process_->Stop(SIGKILL); }
  unsigned short port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  // A restarted Redis answers LOADING until it has read its log back.
  bool WaitUntilLoaded() {
    for (int i = 0; i < 500; ++i) {
      redisContext* context = redisConnect("127.0.0.1", port_);
      auto* reply =
          context && !context->err ? static_cast<redisReply*>(redisCommand(context, "PING")) : nullptr;
      bool ready = reply && reply->type == REDIS_REPLY_STATUS && std::string(reply->str) == "PONG";
      if (reply) freeReplyObject(reply);
      if (context) redisFree(context);
      if (ready) return true;
      usleep(20000);
    }
    return false;
  }

  unsigned short port_;
  std::filesystem::path dir_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace tg::server::testing
