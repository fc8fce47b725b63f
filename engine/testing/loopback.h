// Helpers for tests that talk to a server of their own on 127.0.0.1.
#pragma once

#include <functional>

namespace engine::testing {

class World;

// A loopback port that nothing listens on, for tests of a refused connection.
int ClosedPort();
// Frames until the predicate holds, each after a millisecond of real time, so that transfers to a local
// server get done; false when maxFrames ran out.
bool StepUntilTransfers(World& world, const std::function<bool()>& predicate, int maxFrames = 3000);

}  // namespace engine::testing
