#include "engine/testing/loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/testing/world.h"

namespace engine::testing {

// The port the system hands out for a moment, freed again; nothing else binds it that soon.
int ClosedPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}

bool StepUntilTransfers(World& world, const std::function<bool()>& predicate, int maxFrames) {
  return world.StepUntil(
      [&] {
        if (predicate()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
      },
      maxFrames);
}

}  // namespace engine::testing
