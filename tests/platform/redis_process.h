// A redis-server of the test's own on a free loopback port, in a temporary folder, append-only, for game
// runs against several server processes over one Redis; stopped and removed with the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace platform::testing {

class RedisProcess {
 public:
  // Searches the PATH folders for an executable redis-server, which is also where posix_spawnp
  // looks it up by its bare name. An unset PATH is read as an empty one, so the loop has nothing
  // to visit and the answer is false.
  static bool Installed() {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
      if (access((dir + "/redis-server").c_str(), X_OK) == 0) return true;
    return false;
  }

  RedisProcess() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-redis-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so pattern must be a
    // writable string and holds the real path only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    port_ = FreePort();
    std::vector<std::string> args = {"redis-server",
                                     "--port",
                                     std::to_string(port_),
                                     "--bind",
                                     "127.0.0.1",
                                     "--dir",
                                     dir_.string(),
                                     "--appendonly",
                                     "yes",
                                     "--save",
                                     "",
                                     "--logfile",
                                     (dir_ / "redis.log").string()};
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must be complete before this loop and
    // stay alive until the spawn; the null entry ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "redis-server", nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start redis-server");
    // Up to 500 tries with 20 ms between them, about ten seconds of sleeping, so that the first
    // client meets a Redis that already answers.
    for (int i = 0; i < 500 && !Pong(); ++i) usleep(20000);
  }
  ~RedisProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting reaps the child and ensures that it no longer writes to its folder when the folder
      // is removed.
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
  }
  // Binding to port 0 makes the kernel choose an unused port, which getsockname then reads back in
  // network byte order. The socket is closed before returning so that Redis can bind the port
  // itself; a failed bind or getsockname gives 0.
  static int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(0);
    socklen_t size = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port = ntohs(a.sin_port);
    close(fd);
    return port;
  }
  // Up and loaded: a restarted or starting Redis answers LOADING, or nothing, until then.
  bool Pong() const {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port_);
    char reply[8] = {};
    // Only the first five bytes of the reply are compared: "+PONG\r\n" passes, while a "-LOADING
    // ..." error starts with "-LOAD" and counts as not up yet.
    bool up = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && write(fd, "PING\r\n", 6) == 6 &&
              read(fd, reply, 5) == 5 && std::string(reply, 5) == "+PONG";
    close(fd);
    return up;
  }

  std::filesystem::path dir_;
  int port_ = 0;
  pid_t pid_ = 0;
};

}  // namespace platform::testing
