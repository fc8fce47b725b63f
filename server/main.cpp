// tideglass-server: the game's backend on one port (HTTP probes and the clients' WebSocket at "/ws").
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "server/backend.h"
#include "server/duel_functions.h"
#include "server/server.h"
#include "server/storage.h"

namespace {

// Turns the command line into options, builds the server in layers and then waits. One storage is
// chosen, the backend works on it, the duel functions are registered in the backend, and the
// network server is started last on top. After that the main thread only polls for a stop signal
// or the time limit, then stops the server. Bad arguments exit with 2, failures thrown while
// building or running with 1.
const char* kUsage =
    "usage: tideglass-server [options]\n"
    "  --address A       address to listen on (default 127.0.0.1)\n"
    "  --port N          port (default 5001; 0 picks a free one)\n"
    "  --db FILE         the SQLite file that keeps everything (default tideglass-server.sqlite3)\n"
    "  --memory          keep everything in memory instead (gone when the server stops)\n"
    "  --redis HOST:PORT keep everything in Redis instead, shared with other server processes (run Redis\n"
    "                    with appendonly yes and appendfsync everysec or always)\n"
    "  --min-letters N   the crab duel's shortest word: the remote document's minLettersInput (default 3)\n"
    "  --crab-seconds S  a crab round (default 45); --battle-seconds S a battle round (default 60)\n"
    "  --grace-seconds S time on top of a round for the clients' start and the network (default 5)\n"
    "  --room-ttl S      seconds a duel room is kept after its last change (default 3600)\n"
    "  --country CC      the region lookup's two-letter country (default: none)\n"
    "  --country-name N  the country's name in that answer\n"
    "  --threads N       network threads (default 1)\n"
    "  --token-ttl S     seconds an id token is valid (default 3600)\n"
    "  --rate N          requests a second one connection may make (default 50; bursts of 2N)\n"
    "  --exit-after S    stop by itself after S seconds (tests)\n";

// A volatile sig_atomic_t is a type that a signal handler may portably write. The handler does
// nothing else, because little more is allowed there; the wait loop does the actual stopping.
volatile sig_atomic_t stopRequested = 0;
void OnSignal(int) {
  stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  tg::server::ServerOptions options;
  tg::server::BackendOptions backendOptions;
  std::string db = "tideglass-server.sqlite3";
  bool memory = false;
  std::string redis;
  tg::server::DuelRules duelRules;
  double exitAfter = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the value, so the loop's own increment lands on the next option. Each call
    // consumes an argument, so a branch must call it just once.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(2);
      }
      return argv[++i];
    };
    // Takes fractions, which suit the seconds; the integer options cut them off, so 3.7 becomes 3.
    auto number = [&]() {
      std::string text = value();
      char* end = nullptr;
      double n = std::strtod(text.c_str(), &end);
      // A nonzero *end means text is left over, as in 45s. Empty text needs its own test, since
      // strtod would return 0 for it with nothing left over.
      if (text.empty() || *end || n < 0) {
        std::fprintf(stderr, "%s: not a number: %s\n", arg.c_str(), text.c_str());
        std::exit(2);
      }
      return n;
    };
    if (arg == "--address")
      options.address = value();
    else if (arg == "--port")
      options.port = static_cast<unsigned short>(number());
    else if (arg == "--db")
      db = value();
    else if (arg == "--memory")
      memory = true;
    else if (arg == "--redis")
      redis = value();
    else if (arg == "--min-letters")
      duelRules.minLetters = static_cast<int>(number());
    else if (arg == "--crab-seconds")
      duelRules.crabSeconds = number();
    else if (arg == "--battle-seconds")
      duelRules.battleSeconds = number();
    else if (arg == "--grace-seconds")
      duelRules.graceSeconds = number();
    else if (arg == "--room-ttl")
      duelRules.roomTtlSeconds = number();
    else if (arg == "--country") {
      options.countryCode = tg::server::CountryCodeOrEmpty(value());
      if (options.countryCode.empty()) {
        std::fprintf(stderr, "--country takes two letters\n");
        return 2;
      }
    } else if (arg == "--country-name")
      options.countryName = value();
    else if (arg == "--threads")
      options.threads = static_cast<int>(number());
    else if (arg == "--token-ttl")
      backendOptions.tokenTtlSeconds = number();
    else if (arg == "--rate") {
      options.ratePerSecond = number();
      // The burst follows the rate: --rate 80 allows bursts of 160.
      options.burst = 2 * options.ratePerSecond;
    } else if (arg == "--exit-after")
      exitAfter = number();
    else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  // Done after the loop because the two country options may come in either order; a code without a
  // name then serves as the name.
  if (options.countryName.empty()) options.countryName = options.countryCode;

  try {
    // Declared before the backend and the server, so it is destroyed after both; the backend is
    // built on a reference to it.
    std::unique_ptr<tg::server::Storage> storage;
    // When several storage options are given, Redis wins over --memory, and --memory over --db.
    if (!redis.empty()) {
      // The last colon splits host and port, so a host may contain colons itself: ::1:6379 gives
      // ::1 and 6379.
      size_t colon = redis.rfind(':');
      // A missing colon and a port that isn't a number both come out as 0 and are refused by the
      // range check, so substr below always has a real colon position.
      int port = colon == std::string::npos ? 0 : std::atoi(redis.c_str() + colon + 1);
      if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "--redis takes HOST:PORT\n");
        return 2;
      }
      storage = tg::server::MakeRedisStorage(redis.substr(0, colon), port);
    } else {
      storage = memory ? tg::server::MakeMemoryStorage() : tg::server::MakeSqliteStorage(db);
    }
    tg::server::Backend backend(*storage, backendOptions);
    // Registered before the server starts, so no client can call a duel function that isn't there
    // yet.
    tg::server::RegisterDuelFunctions(backend, duelRules);
    tg::server::Server server(backend, options);
    // The returned port is the one to print: with --port 0 it differs from the option.
    unsigned short port = server.Start();
    std::printf("tideglass-server listening on %s:%u\n", options.address.c_str(), port);
    // Output to a pipe is buffered in blocks, so without the flush a parent process waiting for
    // this line, such as the load driver, would not see it.
    std::fflush(stdout);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    auto started = std::chrono::steady_clock::now();
    while (!stopRequested) {
      // A stop request or the time limit is noticed within about 50 ms. The steady clock keeps
      // changes of the system time out of the limit, and an exitAfter of 0 means none.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      double up = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (exitAfter > 0 && up >= exitAfter) break;
    }
    server.Stop();
    std::printf("tideglass-server stopped\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tideglass-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
