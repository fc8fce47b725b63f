// tideglass-server-load: starts a server on loopback and drives simulated clients against it: each one
// connects, registers (anonymous sign-in, an account write), writes its profile, then logs in again a
// few times with its refresh token. Prints calls a second, p50 and p99 latency per phase and the
// server's memory. A bounded run: every client makes a fixed number of calls, and the server it starts
// stops by itself.
// With --duel-pairs N it starts a redis-server and two servers over it instead, and 2N clients (half on
// each server) duel at once: join, wait for the rival, ready, three words, the extra letter, leave. It
// prints matches a second, the calls' p99, and whether every pair got one room and one letter winner.
#include <signal.h>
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <map>

#include <nlohmann/json.hpp>

#include "server/child_process.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Every measurement here is a phase: RunPhase starts one coroutine per client on a single-threaded
// io_context and returns when the last has ended. Inside a step, Call sends a request, reads
// frames until its own reply arrives and records the latency in the Phase that the clients share
// without locks. A Client carries its state from phase to phase: TakeUser stores the identity that
// the request builders need, so sign-in comes before the others. In a duel ReadFrame also stores
// pushed room values, which WaitForRoom checks to keep two rivals in step.
struct Client {
  explicit Client(net::io_context& ioc) : ws(ioc), timer(ioc) {}
  websocket::stream<beast::tcp_stream> ws;
  net::steady_timer timer;
  int index = 0;
  beast::flat_buffer buffer;
  std::string uid, token, refresh;
  long nextId = 1;
  json room;  // the last room value pushed
  std::string gameId, word;
  json letter;  // the extra letter's reply
};

// Shared by reference among a phase's coroutines; plain fields are enough because one thread runs
// them all. Latencies include refused replies, while a call cut off by an exception leaves a
// failure and no latency, so the two counts need not match.
struct Phase {
  std::vector<double> latenciesMs;
  long failures = 0;
  double seconds = 0;
};

// The next frame; a pushed room value is kept as the client's room and reported as null.
net::awaitable<json> ReadFrame(Client& c) {
  // The deadline is set anew for each frame, so it limits the silence between frames rather than a
  // whole call. When it passes, the read ends with an error that is thrown into the client's
  // coroutine.
  beast::get_lowest_layer(c.ws).expires_after(std::chrono::seconds(30));
  // async_read appends to the buffer, so an uncleared one would put the previous message in front
  // of this one and the parse would fail.
  c.buffer.clear();
  co_await c.ws.async_read(c.buffer, net::use_awaitable);
  // Parsing without exceptions turns malformed text into a discarded value, which is not null, so
  // Call stops at it and counts a failure instead of waiting on.
  json frame = json::parse(beast::buffers_to_string(c.buffer.data()), nullptr, false);
  if (frame.is_object() && frame.contains("push")) {
    c.room = frame["data"];
    co_return json(nullptr);
  }
  co_return frame;
}

// Ids rise from 1 for each client, and a frame without an id reads as 0, so it can't pass for a
// reply. Pushes (null) and replies with another id are skipped. One client makes one call at a
// time, since the stream allows a single outstanding read and a single outstanding write.
net::awaitable<json> Call(Client& c, json request, Phase& phase) {
  long id = c.nextId++;
  request["id"] = id;
  auto start = Clock::now();
  // The temporary string from dump() lives until the end of the full expression, the suspension
  // included, so the buffer stays valid during the write.
  co_await c.ws.async_write(net::buffer(request.dump()), net::use_awaitable);
  json reply;
  do {
    reply = co_await ReadFrame(c);
  } while (reply.is_null() || (reply.is_object() && reply.value("id", 0L) != id));
  phase.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  if (reply.is_discarded() || !reply.value("ok", false)) ++phase.failures;
  co_return reply;
}

// Until a pushed room value has `count` members under `key` (30 s at most, then it throws).
net::awaitable<void> WaitForRoom(Client& c, const char* key, size_t count) {
  // The condition is tested before the first read because the awaited value may already have been
  // stored while a Call was reading; waiting for another push could then last until the timeout.
  // The contains test comes first so that operator[] doesn't insert a null member.
  auto has = [&] { return c.room.is_object() && c.room.contains(key) && c.room[key].size() >= count; };
  while (!has()) co_await ReadFrame(c);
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
// The match id is added only once the client has one, so the join request goes out without it and
// all later duel requests carry it.
json DuelRequest(const Client& c, const char* name, json data) {
  data["playerId"] = c.uid;
  if (!c.gameId.empty()) data["matchId"] = c.gameId;
  return {{"op", "call"}, {"token", c.token}, {"name", name}, {"data", std::move(data)}};
}
json JoinRequest(const Client& c) {
  // All six words have seven letters, enough for the prefixes of three to five letters sent later.
  // The index wraps round: client 7 takes word 1, GARDENS.
  static const char* words[] = {"PLANETS", "GARDENS", "WINDOWS", "MARKETS", "LANTERN", "MONSTER"};
  return DuelRequest(c, "playerJoints", {{"word", words[c.index % 6]}, {"language", "English"}});
}
json ListenRequest(const Client& c) {
  return {{"op", "listen"}, {"token", c.token}, {"path", "matchRoot/matchRooms/" + c.gameId}};
}
// Sends a prefix of the word the join reply gave; for PLANETS, 3 letters give PLA and 5 give
// PLANE. Three is also the default of DuelRules::minLetters.
json WordRequest(const Client& c, size_t letters) {
  return DuelRequest(c, "playerWritesWord", {{"word", c.word.substr(0, letters)}});
}
json LetterRequest(const Client& c) {
  return DuelRequest(c, "playerAddLetter", {{"word", c.index % 2 ? "S" : "E"}});
}
// The current values serve as defaults, so a reply that lacks a field, or has no data at all,
// leaves the client's identity as it was.
void TakeUser(Client& c, const json& reply) {
  // The two branches differ in value category, so the result is a temporary copy, kept alive by
  // the const reference.
  const json& data = reply.contains("data") ? reply["data"] : json::object();
  if (!data.is_object()) return;
  c.uid = data.value("uid", c.uid);
  c.token = data.value("idToken", c.token);
  c.refresh = data.value("refreshToken", c.refresh);
}

// Open-loop pacing: call `n` of a phase starts at `start` + n / rate, whatever the replies before it.
net::awaitable<void> WaitSlot(Client& c, Clock::time_point start, long n, double rate) {
  if (rate <= 0) co_return;
  // Client 500 at 2000 calls a second gets the slot 250 ms after the start. A slot already past
  // completes at once, so a late client catches up instead of shifting the schedule.
  c.timer.expires_at(start +
                     std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(n / rate)));
  co_await c.timer.async_wait(net::use_awaitable);
}

// The step is held by value for the whole run because a coroutine lambda reaches its captures
// through the closure object, which must outlive every suspension. The local phase is safe to
// reference for the same reason: run() returns only when no coroutine is left.
template <class Step>
Phase RunPhase(net::io_context& ioc, std::vector<std::unique_ptr<Client>>& clients, Step step) {
  Phase phase;
  auto start = Clock::now();
  for (auto& client : clients) {
    net::co_spawn(ioc, step(*client, phase), [&phase](std::exception_ptr error) {
      // An exception ends only that client's step and counts once, however many calls the step had
      // left; the other clients go on.
      if (error) ++phase.failures;
    });
  }
  // A run() that ran out of work leaves the context stopped, and without restart() the next
  // phase's run() would return at once with its coroutines still queued.
  ioc.restart();
  ioc.run();
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return phase;
}

// Sorts its own copy, so the caller's order stays. With 200 values, p = 0.5 picks index 100, the
// 101st smallest; the min keeps p = 1 inside the array.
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

// Returns the whole line, key included, or the key with a question mark if there is none. The
// process must still be running when this is called: VmRSS is its present resident memory, VmHWM
// the peak.
std::string StatusLine(pid_t pid, const char* key) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return std::string(key) + " ?";
}

// 2 x pairs clients, alternately on the two servers, duel at once; returns the exit status.
int RunDuels(unsigned short first, unsigned short second, int pairs) {
  // Declared before the clients so that it is destroyed after them; their streams and timers
  // belong to it.
  net::io_context ioc(1);
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 2 * pairs; ++i) {
    clients.push_back(std::make_unique<Client>(ioc));
    clients.back()->index = i;
  }
  Phase connect = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    // Odd indices go to the second server and even ones to the first, which gives each server
    // exactly half of the clients.
    tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), c.index % 2 ? second : first);
    co_await beast::get_lowest_layer(c.ws).async_connect(endpoint, net::use_awaitable);
    co_await c.ws.async_handshake("127.0.0.1", "/ws", net::use_awaitable);
    TakeUser(c, co_await Call(c, SignInRequest(), phase));
    co_await Call(c, ProfileRequest(c), phase);
  });
  Phase duel = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    json joined = co_await Call(c, JoinRequest(c), phase);
    // A refused join without a data object makes value() throw, which ends this client's duel with
    // its gameId still empty; the room count below leaves such clients out.
    c.gameId = joined["data"].value("gameId", "");
    c.word = joined["data"].value("word", "");
    co_await Call(c, ListenRequest(c), phase);
    // The two waits act as barriers: nobody is ready before both players are in the room, and
    // nobody writes a word before both are ready.
    co_await WaitForRoom(c, "players", 2);
    co_await Call(c, DuelRequest(c, "playerSetReady", json::object()), phase);
    co_await WaitForRoom(c, "readyStates", 2);
    for (size_t letters = 3; letters <= 5; ++letters) co_await Call(c, WordRequest(c, letters), phase);
    c.letter = (co_await Call(c, LetterRequest(c), phase))["data"];
    co_await Call(c, DuelRequest(c, "playerLeftMatch", json::object()), phase);
  });
  std::map<std::string, std::vector<const Client*>> rooms;
  for (const auto& c : clients) rooms[c->gameId].push_back(c.get());
  long goodRooms = 0, goodLetters = 0;
  for (const auto& [gameId, players] : rooms) {
    // Clients that never joined share the empty id and are no room, even if there happen to be two
    // of them.
    if (gameId.empty() || players.size() != 2) continue;
    ++goodRooms;
    const json& a = players[0]->letter;
    // Both players must have received the same object, and it must name one of them. The is_object
    // test comes first because two failed calls could both hold null, which would compare equal,
    // and value() throws on null.
    bool oneWinner =
        a.is_object() && a == players[1]->letter &&
        (a.value("playerId", "") == players[0]->uid || a.value("playerId", "") == players[1]->uid);
    goodLetters += oneWinner;
  }
  std::printf("%d pairs over two servers and one redis:\n", pairs);
  Report("sign-in", connect);
  Report("duel", duel);
  std::printf("matches %ld in %.2f s: %.0f matches/s\n", goodRooms, duel.seconds, goodRooms / duel.seconds);
  std::printf("rooms with exactly two players %ld of %d, with one letter winner both were told %ld\n",
              goodRooms, pairs, goodLetters);
  for (auto& c : clients) {
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
  }
  // Success needs no failed call and exactly the expected number of rooms and agreed letters: 100
  // pairs need 100 of each.
  bool ok = connect.failures + duel.failures == 0 && goodRooms == pairs && goodLetters == pairs;
  return ok ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string serverPath = "build/tideglass-server";
  int clientCount = 1000, logins = 5;
  double paceRegister = 2000, paceLogin = 4500;
  std::string threads = "1", redisPath = "redis-server";
  int duelPairs = 0;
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
    else if (arg == "--duel-pairs")
      duelPairs = std::max(1, std::atoi(argv[i + 1]));
    else if (arg == "--redis-server")
      redisPath = argv[i + 1];
    else {
      std::fprintf(stderr,
                   "usage: tideglass-server-load [--server PATH] [--clients N] [--logins N]"
                   " [--server-threads N]\n"
                   "  [--pace-register CALLS_PER_S] [--pace-login CALLS_PER_S]\n"
                   "  [--duel-pairs N [--redis-server PATH]]\n");
      return 2;
    }
  }

  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char dir[] = "/tmp/tideglass-load-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string db = std::string(dir) + "/load.sqlite3";
  if (duelPairs > 0) {
    // Starts as failure, so an exception on the way to RunDuels returns 1. The child processes'
    // objects live inside the try and are gone before the directory is removed.
    int status = 1;
    try {
      unsigned short redisPort = tg::server::FreeLoopbackPort();
      tg::server::ChildProcess redis({redisPath, "--port", std::to_string(redisPort), "--bind", "127.0.0.1",
                                      "--dir", dir, "--appendonly", "yes", "--appendfsync", "everysec",
                                      "--save", "", "--logfile", std::string(dir) + "/redis.log"},
                                     false);
      // The servers are given this address on their command line, so Redis has to accept
      // connections before they start.
      if (!tg::server::WaitForLoopbackPort(redisPort, 10))
        throw std::runtime_error("redis-server did not start");
      std::string address = "127.0.0.1:" + std::to_string(redisPort);
      // Port 0 lets each server pick its own free port and name it in its banner, so both can
      // start from the same arguments.
      std::vector<std::string> args = {serverPath, "--port",       "0",  "--redis", address, "--threads",
                                       threads,    "--exit-after", "600"};
      tg::server::ChildProcess first(args, true), second(args, true);
      std::printf("%s and %s over redis %s (appendfsync everysec)\n", first.banner().c_str(),
                  second.banner().c_str(), address.c_str());
      status = RunDuels(first.bannerPort(), second.bannerPort(), duelPairs);
      std::printf("servers %s, %s\n", StatusLine(first.pid(), "VmHWM").c_str(),
                  StatusLine(second.pid(), "VmHWM").c_str());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tideglass-server-load: %s\n", error.what());
    }
    std::filesystem::remove_all(dir);
    return status;
  }
  tg::server::ChildProcess server(
      {serverPath, "--port", "0", "--db", db, "--threads", threads, "--exit-after", "600"}, true);
  const std::string& banner = server.banner();
  pid_t pid = server.pid();
  auto port = server.bannerPort();
  if (!port) {
    std::fprintf(stderr, "the server did not start: %s\n", banner.c_str());
    return 1;
  }
  std::printf("%s (server threads %s, %d clients, %d logins each)\n", banner.c_str(), threads.c_str(),
              clientCount, logins);

  net::io_context ioc(1);
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < clientCount; ++i) {
    clients.push_back(std::make_unique<Client>(ioc));
    clients.back()->index = i;
  }
  tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), port);

  // Connecting doesn't go through Call, so the latency is recorded by hand and covers the TCP
  // connect and the WebSocket handshake together.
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
  // Each reply passes through TakeUser before the next turn, so a new refresh token is used at
  // once. One client's logins run one after another.
  Phase login = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    for (int i = 0; i < logins; ++i) {
      TakeUser(c, co_await Call(c, LoginRequest(c), phase));
    }
  });
  // The same again at the target rates, where the latency is the server's and not the queue's.
  auto paced = Clock::now();
  // Signs every client in afresh, so the paced logins use the refresh tokens obtained here.
  // Latency starts at the send, after the wait for the slot.
  Phase pacedRegistration = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    co_await WaitSlot(c, paced, c.index, paceRegister);
    TakeUser(c, co_await Call(c, SignInRequest(), phase));
  });
  // The lambdas capture this by reference, so it must be reset before the login phase; otherwise
  // the first slots would already be past and the calls would go out in a burst.
  paced = Clock::now();
  Phase pacedLogin = RunPhase(ioc, clients, [&](Client& c, Phase& phase) -> net::awaitable<void> {
    for (int i = 0; i < logins; ++i) {
      // Slots go round all clients before anyone's next turn: with 1000 clients, client 250 on its
      // second login has slot 1250, about 278 ms in at 4500 a second. The cast keeps the product
      // from overflowing an int.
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
  // Read before the server is stopped, as the memory lines vanish with the process.
  std::printf("server %s, %s\n", StatusLine(pid, "VmRSS").c_str(), StatusLine(pid, "VmHWM").c_str());

  for (auto& c : clients) {
    beast::error_code ignored;
    beast::get_lowest_layer(c->ws).socket().close(ignored);
  }
  // SIGTERM makes the server leave its wait loop and shut down; its database file is in the
  // directory removed next.
  server.Stop(SIGTERM);
  std::filesystem::remove_all(dir);
  bool failed = registration.failures + profile.failures + login.failures + connect.failures +
                    pacedRegistration.failures + pacedLogin.failures >
                0;
  return failed ? 1 : 0;
}
