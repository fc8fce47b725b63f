// A program run as a child process: the load tool's servers and Redis, and the tests' ones. It is stopped
// (SIGTERM, then waited for) when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tg::server {

class ChildProcess {
 public:
  // Starts args[0] with `args`. With `readBanner` its standard output is a pipe and the constructor waits
  // for the first line (the server's "listening on HOST:PORT"). Throws std::runtime_error when it cannot.
  ChildProcess(std::vector<std::string> args, bool readBanner);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Sends `signal` and waits for the process to end; nothing when it has ended.
  void Stop(int signal);
  const std::string& banner() const { return banner_; }
  // The port at the end of the banner ("...:PORT"), 0 when there is none.
  unsigned short bannerPort() const;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  std::string banner_;
};

// A loopback port that was free a moment ago, for a program that takes its port on the command line.
unsigned short FreeLoopbackPort();
// Waits up to `seconds` for a TCP listener on 127.0.0.1:port.
bool WaitForLoopbackPort(unsigned short port, double seconds);

}  // namespace tg::server
