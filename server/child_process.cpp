/*
 * Runs another program with posix_spawn and ties its life to an object: the constructor starts it
 * and can wait for the first line it prints, Stop signals and reaps it, and the destructor does so
 * with SIGTERM. The two loopback helpers pick a port for such a program and poll until it accepts
 * connections.
 */
#include "server/child_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tg::server {

ChildProcess::ChildProcess(std::vector<std::string> args, bool readBanner) {
  int out[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (readBanner) {
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
  }
  std::vector<char*> argv;
  // The pointers reach into the strings of args, which must stay unchanged until the spawn; the
  // list has to end with a null.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = posix_spawnp(&pid_, args.at(0).c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go, or the read below would never see the end of the pipe when
  // the child dies without printing a line.
  if (readBanner) close(out[1]);
  if (rc != 0) {
    if (readBanner) close(out[0]);
    pid_ = 0;
    throw std::runtime_error("cannot start " + args[0]);
  }
  if (!readBanner) return;
  char ch;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') banner_ += ch;
  close(out[0]);
}

ChildProcess::~ChildProcess() {
  Stop(SIGTERM);
}

void ChildProcess::Stop(int signal) {
  // Zero marks no child; kill with pid 0 would signal the caller's whole process group.
  if (pid_ <= 0) return;
  kill(pid_, signal);
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

unsigned short ChildProcess::bannerPort() const {
  auto colon = banner_.rfind(':');
  return colon == std::string::npos ? 0 : static_cast<unsigned short>(std::atoi(banner_.c_str() + colon + 1));
}

unsigned short FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  unsigned short port = 0;
  // With port 0 in the address the kernel picks a free one, which getsockname reads back; a
  // failure leaves 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

bool WaitForLoopbackPort(unsigned short port, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (up) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace tg::server
