// The real tideglass-server as a child process on 127.0.0.1 and an ephemeral port (or a given one, to
// restart it in place), stopped with the test; it also stops by itself after a minute.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace platform::testing {

class BackendServer {
 public:
  // `db` empty: the server keeps everything in memory.
  explicit BackendServer(const std::string& db = "", int port = 0, std::vector<std::string> extra = {}) {
    std::string binary = std::string(TG_BINARY_DIR) + "/tideglass-server";
    std::vector<std::string> args = {binary, "--port", std::to_string(port), "--exit-after", "60"};
    if (db.empty()) {
      args.push_back("--memory");
    } else {
      args.insert(args.end(), {"--db", db});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + binary);
    std::string banner;  // "tideglass-server listening on 127.0.0.1:PORT"
    char ch;
    while (read(out[0], &ch, 1) == 1 && ch != '\n') banner += ch;
    close(out[0]);
    auto colon = banner.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("the server did not start: " + banner);
    port_ = std::atoi(banner.c_str() + colon + 1);
  }
  ~BackendServer() { Stop(); }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  int port() const { return port_; }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/ws"; }
  std::string httpBase() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace platform::testing
