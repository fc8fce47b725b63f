// A loopback port that nothing listens on, for tests of a refused connection.
#pragma once

namespace engine::testing {

int ClosedPort();

}  // namespace engine::testing
