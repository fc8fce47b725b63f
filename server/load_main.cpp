// tideglass-server-load: starts a server on loopback and drives simulated clients against it: each one
// connects, registers (anonymous sign-in, an account write), writes its profile, then logs in again a
// few times with its refresh token. Prints calls a second, p50 and p99 latency per phase and the
// server's memory. A bounded run: every client makes a fixed number of calls, and the server it starts
// stops by itself.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>  // Boost 1.74's awaitable.hpp uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

struct Client {
  explicit Client(net::io_context& ioc) : ws(ioc), timer(ioc) {}
  websocket::stream<beast::tcp_stream> ws;
  net::steady_timer timer;
  int index = 0;
  beast::flat_buffer buffer;
  std::string uid, token, refresh;
  long nextId = 1;
};

struct Phase {
  std::vector<double> latenciesMs;
  long failures = 0;
  double seconds = 0;
};

net::awaitable<json> Call(Client& c, json request, Phase& phase) {
  request["id"] = c.nextId++;
  auto start = Clock::now();
  co_await c.ws.async_write(net::buffer(request.dump()), net::use_awaitable);
  c.buffer.clear();
  co_await c.ws.async_read(c.buffer, net::use_awaitable);
  phase.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  json reply = json::parse(beast::buffers_to_string(c.buffer.data()), nullptr, false);
  if (reply.is_discarded() || !reply.value("ok", false)) ++phase.failures;
  co_return reply;
}

// The requests are built outside the coroutines: g++ 12 cannot keep a string literal's array in a frame.
json SignInRequest() {
  return {{"op", "signInAnonymously"}};
}
json ProfileRequest(const Client& c) {
  json data = {{"username", "player" + c.uid.substr(0, 5)}, {"avatarId", 3}, {"userId", c.uid}};
  return {{"op", "call"}, {"token", c.token}, {"name", "setPlayerProfile"}, {"data", data}};
}
json LoginRequest(const Client& c) {
  return {{"op", "refreshToken"}, {"refreshToken", c.refresh}};
}
void TakeUser(Client& c, const json& reply) {
  const json& data = reply.contains("data") ? reply["data"] : json::object();
  if (!data.is_object()) return;
  c.uid = data.value("uid", c.uid);
  c.token = data.value("idToken", c.token);
  c.refresh = data.value("refreshToken", c.refresh);
}

// Open-loop pacing: call `n` of a phase starts at `start` + n / rate, whatever the replies before it.
net::awaitable<void> WaitSlot(Client& c, Clock::time_point start, long n, double rate) {
  if (rate <= 0) co_return;
  c.timer.expires_at(start +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(n / rate)));
  co_await c.timer.async_wait(net::use_awaitable);
}

template <class Step>
Phase RunPhase(net::io_context& ioc, std::vector<std::unique_ptr<Client>>& clients, Step step) {
  Phase phase;
  auto start = Clock::now();
  for (auto& client : clients) {
    net::co_spawn(ioc, step(*client, phase), [&phase](std::exception_ptr error) {
      if (error) ++phase.failures;
    });
  }
  ioc.restart();
  ioc.run();
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return phase;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

void Report(const char* name, const Phase& phase) {
  std::printf("%-10s %7zu calls %9.0f calls/s  p50 %6.2f ms  p99 %6.2f ms  failures %ld\n", name,
              phase.latenciesMs.size(), phase.latenciesMs.size() / std::max(phase.seconds, 1e-9),
              Percentile(phase.latenciesMs, 0.5), Percentile(phase.latenciesMs, 0.99), phase.failures);
}

std::string StatusLine(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return std::string(key) + " ?";
}

}  // namespace

int main(int argc, char** argv) {
  std::string serverPath = "build/tideglass-server";
  int clientCount = 1000, logins = 5;
  double paceRegister = 2000, paceLogin = 4500;
  std::string threads = "1";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--server")
      serverPath = argv[i + 1];
    else if (arg == "--clients")
      clientCount = std::max(1, std::atoi(argv[i + 1]));
    else if (arg == "--logins")
      logins = std::max(0, std::atoi(argv[i + 1]));
    else if (arg == "--server-threads")
      threads = argv[i + 1];
    else if (arg == "--pace-register")
      paceRegister = std::atof(argv[i + 1]);
    else if (arg == "--pace-login")
      paceLogin = std::atof(argv[i + 1]);
    else {
      std::fprintf(stderr,
                   "usage: tideglass-server-load [--server PATH] [--clients N] [--logins N]"
                   " [--server-threads N]\n"
                   "  [--pace-register CALLS_PER_S] [--pace-login CALLS_PER_S]\n");
      return 2;
    }
  }

  char dir[] = "/tmp/tideglass-load-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string db = std::string(dir) + "/load.sqlite3";
  int out[2];
  if (pipe(out) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {serverPath, "--port",       "0",  "--db", db, "--threads",
                                   threads,    "--exit-after", "600"};
  std::vector<char*> argvServer;
  for (auto& a : args) argvServer.push_back(a.data());
  argvServer.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, serverPath.c_str(), &actions, nullptr, argvServer.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot start %s\n", serverPath.c_str());
    return 1;
  }
  close(out[1]);
  std::string banner;
  char ch;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') banner += ch;
  auto colon = banner.rfind(':');
  if (colon == std::string::npos) {
    std::fprintf(stderr, "the server did not start: %s\n", banner.c_str());
    return 1;
  }
  auto port = static_cast<unsigned short>(std::atoi(banner.c_str() + colon + 1));
  std::printf("%s (server threads %s, %d clients, %d logins each)\n", banner.c_str(), threads.c_str(),
              clientCount, logins);

  net::io_context ioc(1);
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < clientCount; ++i) {
    clients.push_back(std::make_unique<Client>(ioc));
    clients.back()->index = i;
  }
  tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);

  Phase connect = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    auto start = Clock::now();
    co_await beast::get_lowest_layer(c.ws).async_connect(endpoint, net::use_awaitable);
    co_await c.ws.async_handshake("127.0.0.1", "/ws", net::use_awaitable);
    phase.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  });
  Phase registration = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    TakeUser(c, co_await Call(c, SignInRequest(), phase));
  });
  Phase profile = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    co_await Call(c, ProfileRequest(c), phase);
  });
  Phase login = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    for (int i = 0; i < logins; ++i) {
      TakeUser(c, co_await Call(c, LoginRequest(c), phase));
    }
  });
  // The same again at the target rates, where the latency is the server's and not the queue's.
  auto paced = Clock::now();
  Phase pacedRegistration = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    co_await WaitSlot(c, paced, c.index, paceRegister);
    TakeUser(c, co_await Call(c, SignInRequest(), phase));
  });
  paced = Clock::now();
  Phase pacedLogin = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    for (int i = 0; i < logins; ++i) {
      co_await WaitSlot(c, paced, static_cast<long>(i) * clientCount + c.index, paceLogin);
      TakeUser(c, co_await Call(c, LoginRequest(c), phase));
    }
  });
  std::printf("all clients at once:\n");
  Report("connect", connect);
  Report("register", registration);
  Report("profile", profile);
  Report("login", login);
  std::printf("paced (register at %.0f/s, login at %.0f/s):\n", paceRegister, paceLogin);
  Report("register", pacedRegistration);
  Report("login", pacedLogin);
  std::printf("server %s, %s\n", StatusLine(pid, "VmRSS").c_str(), StatusLine(pid, "VmHWM").c_str());

  for (auto& c : clients) {
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  unlink(db.c_str());
  unlink((db + "-wal").c_str());
  unlink((db + "-shm").c_str());
  rmdir(dir);
  bool failed = registration.failures + profile.failures + login.failures + connect.failures +
                    pacedRegistration.failures + pacedLogin.failures >
                0;
  return failed ? 1 : 0;
}
