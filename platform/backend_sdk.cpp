/*
 * Turns public calls into JSON requests with an "op" field and posts them to the one thread that
 * runs Impl's io_context, so the state in Impl is worked on without locks. A request passes
 * through Authed, or goes straight to Exchange, which connects if needed, queues the text for
 * WriteLoop and sleeps on a timer. ReadLoop hands frames to Dispatch, which wakes the request with
 * the same id or passes a pushed value to its listener. Results go back through the job sender,
 * and the signed-in user changes there too. Listeners outlive a lost connection: the next
 * successful Connect attaches them again.
 */
#include "platform/backend_sdk.h"

#include <unistd.h>

#include <utility>  // Boost 1.74's awaitable.hpp uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/jobs/main_thread_jobs.h"
#include "platform/private_file.h"

namespace platform {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using engine::Json;

namespace {

// Coroutines below build no JSON from literals themselves: g++ 12 cannot keep a literal's array in a
// coroutine frame. These helpers do it for them.
Json Op(const char* op) {
  return Json{{"op", op}};
}
Json Failure(const char* code, const std::string& message) {
  return Json{{"ok", false}, {"code", code}, {"message", message}};
}
// A missing key and a value of another type both give an empty string, so callers need one empty()
// test; LoadSession and UserOf use it to reject data without a uid.
std::string Field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only a boolean true counts: a reply with "ok": 1, or with no "ok", is treated as a failure.
bool IsOk(const Json& reply) {
  auto it = reply.find("ok");
  return it != reply.end() && it->is_boolean() && it->get<bool>();
}
// The result refers into `reply`, or to a shared null when there is no data, so it must not be
// kept longer than the reply itself.
const Json& DataOf(const Json& reply) {
  static const Json none;
  auto it = reply.find("data");
  return it == reply.end() ? none : *it;
}

BackendResult ToResult(const Json& reply) {
  BackendResult result;
  result.ok = IsOk(reply);
  if (result.ok) {
    result.data = DataOf(reply);
  } else {
    result.errorCode = Field(reply, "code");
    result.errorMessage = Field(reply, "message");
    // A failed result thus has a non-empty code, even when the reply held none or was not in the
    // expected form.
    if (result.errorCode.empty()) result.errorCode = "Internal";
  }
  return result;
}

struct Url {
  std::string host, port, path;
  bool valid = false;
};

Url ParseUrl(const std::string& url) {
  Url out;
  const std::string scheme = "ws://";
  if (url.rfind(scheme, 0) != 0) return out;
  std::string rest = url.substr(scheme.size());
  size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : rest.substr(slash);
  size_t colon = authority.rfind(':');
  out.host = authority.substr(0, colon);
  out.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  out.valid = !out.host.empty() && !out.port.empty();
  return out;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

BackendSettings BackendSettings::Load(const std::string& dataDir) {
  BackendSettings s;
  if (dataDir.empty()) return s;
  // Set before backend.json is opened, so the user is kept across runs even when that file is
  // missing or malformed.
  s.sessionFile = dataDir + "/backend_session.json";
  std::ifstream in(dataDir + "/backend.json");
  if (!in) return s;
  std::stringstream text;
  text << in.rdbuf();
  auto doc = engine::ParseJson(text.str());
  if (!doc || !doc->is_object()) {
    engine::Log::Error("backend.json is not a JSON object; the backend keeps its default address");
    return s;
  }
  if (auto it = doc->find("url"); it != doc->end() && it->is_string()) {
    s.url = it->get<std::string>();
    // The status answers on the same host and port, over HTTP (HTTPS beside a secure socket).
    static const std::regex kServer(R"(^ws(s?)://([^/]+))");
    if (std::smatch m; std::regex_search(s.url, m, kServer))
      s.statusUrl = "http" + m[1].str() + "://" + m[2].str() + "/getStatus";
  }
  // Zero, a negative number or a non-number keeps the default; a deadline of zero would have
  // passed before the request could be answered.
  if (auto it = doc->find("deadlineSeconds"); it != doc->end() && it->is_number() && it->get<double>() > 0) {
    s.deadlineSeconds = it->get<double>();
  }
  return s;
}

// Everything below runs on the SDK's thread, apart from the constructor, Stop and Post.
struct BackendSdk::Impl {
  using Ws = websocket::stream<beast::tcp_stream>;
  // One request waiting for its answer. The timer serves both as the deadline and as the wake-up
  // call: cancelling it resumes Exchange early, and `reply` tells the two cases apart.
  struct Waiter {
    explicit Waiter(net::io_context& ioc) : timer(ioc) {}
    net::steady_timer timer;
    std::optional<Json> reply;
    std::function<void(const Json&)> onReply;  // runs as the reply is read, before any later frame
  };
  struct Listener {
    std::string path;
    // The server's id for this listener on the current connection; 0 while it is not attached. The
    // key in `listeners` is the local id, which stays the same across connections.
    long serverId = 0;
    BackendCallback onValue;
  };

  Impl(BackendSettings s, engine::JobSender jobs)
      : work(net::make_work_guard(ioc)), settings(std::move(s)), sender(std::move(jobs)) {
    // Must come before the thread starts: it fills the session fields that the thread's coroutines
    // use afterwards.
    LoadSession();
    thread = std::thread([this] {
      ioc.run();
      finished.set_value();
    });
  }

  // Cancels every request and the connection, and gives the coroutines a moment to end.
  void Stop() {
    // Posted while the work guard still holds run() open. With the guard released first, run()
    // could return for lack of work and this job would not be executed. Stop may be called once
    // per Impl, since the promise gives out its future a single time.
    net::post(ioc, [this] {
      stopping = true;
      DropConnection("the backend client stopped");
    });
    work.reset();
    // join() has no time limit, so the wait is made on the promise instead. If a coroutine is
    // still pending after 2 seconds, such as a slow address lookup, stop() makes run() return
    // without it.
    if (finished.get_future().wait_for(std::chrono::seconds(2)) != std::future_status::ready) ioc.stop();
    thread.join();
  }

  void Post(std::function<void()> job) { net::post(ioc, std::move(job)); }
  void Deliver(const BackendCallback& callback, BackendResult result) {
    // The callback and the result are copied into the job, so the value can still be delivered
    // after its listener has been erased.
    if (callback) sender.AddJob([callback, result = std::move(result)] { callback(result); });
  }

  // --- the session kept across runs ---
  void LoadSession() {
    if (settings.sessionFile.empty()) return;
    auto doc = ReadPrivateJson(settings.sessionFile);
    if (!doc) return;
    if (Field(*doc, "uid").empty()) {
      engine::Log::Error("backend_session.json cannot be read; the player signs in anew");
      return;
    }
    // The file holds no id token, so idToken stays empty and the first Authed call renews it with
    // the refresh token.
    session = *doc;
    uid = Field(*doc, "uid");
    refreshToken = Field(*doc, "refreshToken");
  }
  void SaveSession() {
    if (settings.sessionFile.empty()) return;
    // No user means no file: leaving the old one would sign that user in again at the next start.
    if (uid.empty()) {
      std::remove(settings.sessionFile.c_str());
      return;
    }
    WritePrivateJson(settings.sessionFile, session);  // a refresh token: this user only
  }
  void TakeSignIn(const Json& data) {
    uid = Field(data, "uid");
    idToken = Field(data, "idToken");
    refreshToken = Field(data, "refreshToken");
    tokenExpiry = Clock::now() + std::chrono::seconds(static_cast<long>(data.value("expiresIn", 3600.0)));
    session = data;
    // The short-lived id token stays in memory only. The refresh token remains in `session`,
    // because LoadSession needs it in the next run.
    session.erase("idToken");
    SaveSession();
  }
  // The uid has to be cleared before SaveSession, which removes the file only when it finds the
  // uid empty.
  void ForgetUser() {
    uid.clear();
    idToken.clear();
    refreshToken.clear();
    session = Json::object();
    SaveSession();
  }

  // --- the connection ---
  void DropConnection(const std::string& why) {
    // Closing the socket makes the outstanding read and write end with an error. Their coroutines
    // hold the stream by shared_ptr, so it stays alive until they have finished, although `ws` is
    // reset here.
    if (ws) {
      beast::error_code ignored;
      beast::get_lowest_layer(*ws).socket().close(ignored);
    }
    ws.reset();
    connected = false;
    outbox.clear();
    for (auto& [id, waiter] : pending) {
      // The reply is stored before the cancel, so Exchange finds this failure when it wakes.
      // Cancelling only queues the coroutine and does not resume it here, so `pending` and
      // `connectWaiters` do not change while these loops walk them.
      waiter->reply = Failure("Unavailable", why);
      waiter->timer.cancel();
    }
    pending.clear();
    for (auto& [id, listener] : listeners) listener.serverId = 0;
    byServerId.clear();
    for (auto& waiter : connectWaiters) waiter->cancel();
  }

  // Lets one coroutine connect while the others wait for its outcome. A waiter that is woken goes
  // round the loop again: it returns true if the connection is up, and otherwise becomes the one
  // that connects, with its own deadline.
  net::awaitable<bool> EnsureConnected(Clock::time_point deadline) {
    while (!connected && !stopping) {
      if (connecting) {
        auto waiter = std::make_shared<net::steady_timer>(ioc, deadline);
        connectWaiters.push_back(waiter);
        beast::error_code ec;
        co_await waiter->async_wait(net::redirect_error(net::use_awaitable, ec));
        std::erase(connectWaiters, waiter);
        // A cancelled timer reports an error, so no error means that it ran to the deadline.
        if (!ec) co_return false;  // the deadline came first
        continue;
      }
      // Set before the first suspension, so that another request arriving during Connect waits
      // instead of opening a second stream.
      connecting = true;
      bool ok = co_await Connect(deadline);
      connecting = false;
      for (auto& waiter : connectWaiters) waiter->cancel();
      if (!ok) co_return false;
    }
    co_return connected;
  }

  net::awaitable<bool> Connect(Clock::time_point deadline) {
    Url url = ParseUrl(settings.url);
    if (!url.valid) {
      engine::Log::Error("Backend: not a ws:// address: " + settings.url);
      co_return false;
    }
    auto stream = std::make_shared<Ws>(ioc);
    beast::error_code ec;
    tcp::resolver resolver(ioc);
    auto endpoints =
        co_await resolver.async_resolve(url.host, url.port, net::redirect_error(net::use_awaitable, ec));
    if (ec) co_return false;
    // Limits the TCP connect and the WebSocket handshake together, as both run over this lowest
    // layer.
    beast::get_lowest_layer(*stream).expires_at(deadline);
    co_await beast::get_lowest_layer(*stream).async_connect(endpoints,
                                                            net::redirect_error(net::use_awaitable, ec));
    if (ec) co_return false;
    co_await stream->async_handshake(url.host, url.path, net::redirect_error(net::use_awaitable, ec));
    // `ws` is not set yet, so DropConnection could not close this stream if Stop ran during the
    // handshake. Without this test ReadLoop would start on it and hold up the shutdown.
    if (ec || stopping) co_return false;
    // The connect deadline would otherwise stay armed and cut a working connection a few seconds
    // later.
    beast::get_lowest_layer(*stream).expires_never();
    stream->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    // Caps a message at 1,048,576 bytes; a larger one makes the read fail, which drops the
    // connection and every request pending on it.
    stream->read_message_max(1 << 20);
    ws = stream;
    connected = true;
    net::co_spawn(ioc, ReadLoop(stream), net::detached);
    for (auto& [id, listener] : listeners) net::co_spawn(ioc, Attach(id), net::detached);
    co_return true;
  }

  net::awaitable<void> ReadLoop(std::shared_ptr<Ws> stream) {
    beast::flat_buffer buffer;
    while (true) {
      beast::error_code ec;
      co_await stream->async_read(buffer, net::redirect_error(net::use_awaitable, ec));
      if (ec) {
        // An older stream can report its error after a new one has taken its place; the comparison
        // keeps it from tearing down the new connection.
        if (stream == ws) DropConnection("the connection to the backend was lost");
        co_return;
      }
      auto frame = engine::ParseJson(beast::buffers_to_string(buffer.data()));
      // Empties the buffer, as async_read appends to it and the next frame would otherwise be
      // parsed together with this one.
      buffer.consume(buffer.size());
      if (frame && frame->is_object()) Dispatch(*frame);
    }
  }

  void Dispatch(const Json& frame) {
    if (frame.contains("push")) {
      // Goes from the server's id to the local id to the listener. A value for a listener that was
      // removed in the meantime finds no entry and is dropped.
      auto found = byServerId.find(frame.value("listenId", 0L));
      if (found == byServerId.end()) return;
      auto listener = listeners.find(found->second);
      if (listener == listeners.end()) return;
      BackendResult value;
      value.ok = true;
      value.data = DataOf(frame);
      Deliver(listener->second.onValue, std::move(value));
      return;
    }
    auto it = frame.find("id");
    if (it == frame.end() || !it->is_number_integer()) return;  // a refusal of no request (over budget)
    auto waiter = pending.find(it->get<long>());
    // The request has already timed out: Exchange erased its id, so a reply that comes after the
    // deadline is ignored.
    if (waiter == pending.end()) return;
    if (waiter->second->onReply) waiter->second->onReply(frame);
    waiter->second->reply = frame;
    waiter->second->timer.cancel();
    pending.erase(waiter);
  }

  // Call only while connected, as Exchange does right after EnsureConnected: the write loop is
  // started on the current `ws`. If a loop is already running, it picks up the new text in its
  // turn.
  void Send(std::string text) {
    outbox.push_back(std::move(text));
    if (writing) return;
    writing = true;  // now, not when the loop starts: one writer at a time on the stream
    net::co_spawn(ioc, WriteLoop(ws), net::detached);
  }

  net::awaitable<void> WriteLoop(std::shared_ptr<Ws> stream) {
    while (!outbox.empty() && stream == ws) {
      // Moved into the coroutine's own frame, because net::buffer only points at the text and the
      // text must last until the write has completed.
      std::string text = std::move(outbox.front());
      outbox.pop_front();
      beast::error_code ec;
      stream->text(true);
      co_await stream->async_write(net::buffer(text), net::redirect_error(net::use_awaitable, ec));
      if (ec) break;
    }
    writing = false;
    if (!outbox.empty() && ws && ws != stream) {  // queued for a connection made while this one ended
      writing = true;
      net::co_spawn(ioc, WriteLoop(ws), net::detached);
    }
  }

  // One request and its reply, or a refusal of our own when the deadline or the connection ran out.
  net::awaitable<Json> Exchange(Json request, Clock::time_point deadline,
                                std::function<void(const Json&)> onReply = {}) {
    // Connecting counts against the same deadline as the reply. With 10 seconds in total, a
    // connect that takes 4 leaves 6 for the answer.
    bool connectedNow = co_await EnsureConnected(deadline);
    if (!connectedNow) {
      if (Clock::now() >= deadline)
        co_return Failure("DeadlineExceeded", "the backend did not answer in time");
      co_return Failure("Unavailable", "cannot reach the backend");
    }
    long id = nextId++;
    request["id"] = id;
    auto waiter = std::make_shared<Waiter>(ioc);
    waiter->timer.expires_at(deadline);
    waiter->onReply = std::move(onReply);
    // Registered before the text is sent, so the reply has an entry to find in Dispatch.
    pending[id] = waiter;
    Send(engine::DumpCompact(request));
    beast::error_code ec;
    co_await waiter->timer.async_wait(net::redirect_error(net::use_awaitable, ec));
    // Decided by the stored reply and not by `ec`: a reply may arrive just as the timer runs out,
    // and it still counts then.
    if (waiter->reply) co_return *waiter->reply;
    pending.erase(id);
    co_return Failure("DeadlineExceeded", "the backend did not answer in time");
  }

  // As Exchange, with the user's id token, renewed first when it is missing or about to run out.
  net::awaitable<Json> Authed(Json request, Clock::time_point deadline,
                              std::function<void(const Json&)> onReply = {}) {
    if (uid.empty()) co_return Failure("Unauthenticated", "no user is signed in");
    // A token valid for 3600 seconds is renewed from second 3540 on, so that it does not run out
    // while the request is on its way.
    if (idToken.empty() || Clock::now() + std::chrono::seconds(60) >= tokenExpiry) {
      Json refresh = Op("refreshToken");
      refresh["refreshToken"] = refreshToken;
      // The renewal and the request share one deadline. `onReply` is not passed here, as it
      // belongs to the caller's request and must not see the renewal's reply.
      Json reply = co_await Exchange(std::move(refresh), deadline);
      if (!IsOk(reply)) {
        // Only this code ends the session. A timeout or a lost connection leaves the user and the
        // refresh token in place for a later try.
        if (Field(reply, "code") == "Unauthenticated") ForgetUser();
        co_return reply;
      }
      idToken = Field(DataOf(reply), "idToken");
      tokenExpiry =
          Clock::now() + std::chrono::seconds(static_cast<long>(DataOf(reply).value("expiresIn", 3600.0)));
    }
    request["token"] = idToken;
    Json reply = co_await Exchange(std::move(request), deadline, std::move(onReply));
    co_return reply;
  }

  net::awaitable<void> Attach(long localId) {
    auto it = listeners.find(localId);
    if (it == listeners.end()) co_return;
    Json request = Op("listen");
    request["path"] = it->second.path;
    // The first value follows the reply at once: the id must be known before that frame is read.
    Json reply = co_await Authed(std::move(request), Deadline(), [this, localId](const Json& frame) {
      auto listener = listeners.find(localId);
      if (listener == listeners.end() || !IsOk(frame)) return;
      listener->second.serverId = DataOf(frame).value("listenId", 0L);
      byServerId[listener->second.serverId] = localId;
    });
    // Looked up anew because Unlisten may have erased the entry during the wait, which would leave
    // `it` invalid.
    auto listener = listeners.find(localId);
    if (listener != listeners.end() && !IsOk(reply)) Deliver(listener->second.onValue, ToResult(reply));
  }

  // Counted from the moment of the call; settings of 2.5 give a point 2500 ms ahead.
  Clock::time_point Deadline() const {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(settings.deadlineSeconds));
  }

  net::io_context ioc;  // first: destroyed last, after everything that waits on it
  // Keeps run() from returning while there is nothing to do; Stop releases it.
  net::executor_work_guard<net::io_context::executor_type> work;
  std::thread thread;
  std::promise<void> finished;
  BackendSettings settings;
  engine::JobSender sender;

  std::shared_ptr<Ws> ws;
  bool connected = false, connecting = false, writing = false, stopping = false;
  std::vector<std::shared_ptr<net::steady_timer>> connectWaiters;
  std::map<long, std::shared_ptr<Waiter>> pending;
  long nextId = 1;
  std::deque<std::string> outbox;
  std::string uid, idToken, refreshToken;
  Json session = Json::object();
  Clock::time_point tokenExpiry;
  std::map<long, Listener> listeners;
  std::map<long, long> byServerId;
};

namespace {

// Reads both a sign-in reply and the stored session, which have the same fields. Data without a
// uid means no user, and entries in "providers" that are not strings are skipped.
std::optional<BackendUser> UserOf(const Json& data) {
  if (Field(data, "uid").empty()) return std::nullopt;
  BackendUser user;
  user.uid = Field(data, "uid");
  user.providerId = Field(data, "providerId");
  user.displayName = Field(data, "displayName");
  user.isAnonymous = data.value("isAnonymous", true);
  if (auto it = data.find("providers"); it != data.end() && it->is_array()) {
    for (const auto& p : *it) {
      if (p.is_string()) user.providers.push_back(p.get<std::string>());
    }
  }
  return user;
}

}  // namespace

BackendSdk::BackendSdk(engine::Engine& engine) {
  Configure(BackendSettings::Load(engine.dataDir()));
}

BackendSdk::~BackendSdk() {
  if (impl_) impl_->Stop();
}

BackendSdk& BackendSdk::Current() {
  return engine::Engine::Current().Service<BackendSdk>();
}

void BackendSdk::Configure(BackendSettings settings) {
  // Stop joins the old thread first, so the old client has finished with the session file before
  // the new one reads it.
  if (impl_) impl_->Stop();
  settings_ = settings;
  impl_ = std::make_shared<Impl>(std::move(settings), engine::MainThreadJobs::Current().sender());
  // The new thread is running but has been given no job yet, so its session can be read from here.
  user_ = UserOf(impl_->session);
}

// A completed WebSocket handshake is enough for Available; no request is sent. If the coroutine
// ends with an exception, `ok` is false and the answer is UnavailableOther.
void BackendSdk::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
  Impl* impl = impl_.get();
  impl->Post([impl, onDone = std::move(onDone)] {
    net::co_spawn(
        impl->ioc,
        [impl]() -> net::awaitable<bool> {
          bool ok = co_await impl->EnsureConnected(impl->Deadline());
          co_return ok;
        },
        [impl, onDone](std::exception_ptr, bool ok) {
          if (onDone)
            impl->sender.AddJob([onDone, ok] {
              onDone(ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
            });
        });
  });
}

// `authed` adds the user's id token by way of Authed; `takesUser` makes a successful reply the new
// session. Linking needs both, an anonymous sign-in only the second, and a provider sign-in
// neither.
void BackendSdk::Request(Json request, bool authed, bool takesUser, BackendCallback onDone) {
  Impl* impl = impl_.get();
  impl->Post([this, impl, request = std::move(request), authed, takesUser, onDone]() mutable {
    auto run = [impl, request = std::move(request), authed]() mutable -> net::awaitable<Json> {
      // No co_await inside a conditional expression: g++ 12 miscompiles that.
      Json reply;
      if (authed) {
        reply = co_await impl->Authed(std::move(request), impl->Deadline());
      } else {
        reply = co_await impl->Exchange(std::move(request), impl->Deadline());
      }
      co_return reply;
    };
    net::co_spawn(impl->ioc, std::move(run),
                  [this, impl, takesUser, onDone](std::exception_ptr error, Json reply) {
                    // The reply is a null value after an exception; the failure put in its place
                    // lets the caller still get an answer.
                    if (error) reply = Failure("Internal", "the backend client failed");
                    // Has to precede the uid test below: before a first sign-in the uid is empty,
                    // and testing it earlier would reset the user that this reply brings.
                    if (takesUser && IsOk(reply)) impl->TakeSignIn(DataOf(reply));
                    BackendResult result = ToResult(reply);
                    if (result.data.is_object()) {  // the tokens stay inside the SDK
                      result.data.erase("refreshToken");
                      result.data.erase("idToken");
                    }
                    bool signedOut = impl->uid.empty();  // a refresh token the server no longer knows
                    // The user changes on the main thread, just before the caller hears of it.
                    impl->sender.AddJob([this, takesUser, signedOut, onDone, result = std::move(result)] {
                      if (takesUser && result.ok) user_ = UserOf(result.data);
                      if (signedOut) user_.reset();
                      if (onDone) onDone(result);
                    });
                  });
  });
}

void BackendSdk::SignInAnonymously(BackendCallback onDone) {
  Request(Op("signInAnonymously"), false, true, std::move(onDone));
}

// The answer changes no user by itself; its credential has to be passed on to SignInWithCredential
// or LinkWithCredential.
void BackendSdk::ProviderSignIn(const std::string& provider, const std::string& account,
                                const std::string& password, const std::string& email,
                                BackendCallback onDone) {
  Json request = Op("identitySignIn");
  request["provider"] = provider;
  request["account"] = account;
  request["password"] = password;
  if (!email.empty()) request["email"] = email;
  Request(std::move(request), false, false, std::move(onDone));
}

void BackendSdk::ResumeProviderSession(const std::string& provider, const std::string& session,
                                       BackendCallback onDone) {
  Json request = Op("identityResume");
  request["provider"] = provider;
  request["session"] = session;
  Request(std::move(request), false, false, std::move(onDone));
}

void BackendSdk::SignInWithCredential(const std::string& provider, const std::string& credential,
                                      BackendCallback onDone) {
  Json request = Op("signInWithCredential");
  request["provider"] = provider;
  request["credential"] = credential;
  Request(std::move(request), false, true, std::move(onDone));
}

// The id token tells the server which user receives the credential. The reply then replaces the
// stored session, tokens included.
void BackendSdk::LinkWithCredential(const std::string& provider, const std::string& credential,
                                    BackendCallback onDone) {
  Json request = Op("linkWithCredential");
  request["provider"] = provider;
  request["credential"] = credential;
  Request(std::move(request), true, true, std::move(onDone));
}

// currentUser() is empty as soon as this returns, while the tokens and the session file go a
// little later on the SDK's thread. No request is sent to the server.
void BackendSdk::SignOut() {
  user_.reset();
  Impl* impl = impl_.get();
  impl->Post([impl] { impl->ForgetUser(); });
}

void BackendSdk::Call(const std::string& function, const Json& data, BackendCallback onDone) {
  Json request = Op("call");
  request["name"] = function;
  request["data"] = data;
  Request(std::move(request), true, false, std::move(onDone));
}

void BackendSdk::GetValue(const std::string& path, BackendCallback onDone) {
  Json request = Op("get");
  request["path"] = path;
  Request(std::move(request), true, false, std::move(onDone));
}

// The id is taken here and not from the server, so it can be returned before anything is sent and
// remains valid when a reconnect brings a new server id.
long BackendSdk::Listen(const std::string& path, BackendCallback onValue) {
  long id = nextListenerId_++;
  Impl* impl = impl_.get();
  impl->Post([impl, id, path, onValue = std::move(onValue)] {
    impl->listeners[id] = {path, 0, onValue};
    net::co_spawn(impl->ioc, impl->Attach(id), net::detached);
  });
  return id;
}

// Jobs run in the order they are posted, so this finds the entry even right after Listen. A value
// already queued for the main thread can still reach the callback after this returns.
void BackendSdk::Unlisten(long listenerId) {
  Impl* impl = impl_.get();
  impl->Post([impl, listenerId] {
    auto it = impl->listeners.find(listenerId);
    if (it == impl->listeners.end()) return;
    long serverId = it->second.serverId;
    impl->listeners.erase(it);
    impl->byServerId.erase(serverId);
    // A listener that is not attached has no server id to name, and without a connection there is
    // nothing to cancel.
    if (serverId == 0 || !impl->connected) return;
    Json request = Op("unlisten");
    request["listenId"] = serverId;
    net::co_spawn(impl->ioc, impl->Authed(std::move(request), impl->Deadline()), net::detached);
  });
}

void BackendSdk::WriteSavedGame(const std::string& name, const std::string& data, long long playedTimeMs,
                                BackendCallback onDone) {
  Json request = Op("savedGameWrite");
  request["name"] = name;
  request["data"] = data;
  request["playedTime"] = playedTimeMs;
  Request(std::move(request), true, false, std::move(onDone));
}

void BackendSdk::ReadSavedGame(const std::string& name, BackendCallback onDone) {
  Json request = Op("savedGameRead");
  request["name"] = name;
  Request(std::move(request), true, false, std::move(onDone));
}

// Sent without an id token: the credential names the account, so this works even when no backend
// user is signed in.
void BackendSdk::WriteProviderSavedGame(const std::string& provider, const std::string& credential,
                                        const std::string& name, const std::string& data,
                                        long long playedTimeMs, BackendCallback onDone) {
  Json request = Op("savedGameWrite");
  request["provider"] = provider;
  request["credential"] = credential;
  request["name"] = name;
  request["data"] = data;
  request["playedTime"] = playedTimeMs;
  Request(std::move(request), false, false, std::move(onDone));
}

void BackendSdk::ReadProviderSavedGame(const std::string& provider, const std::string& credential,
                                       const std::string& name, BackendCallback onDone) {
  Json request = Op("savedGameRead");
  request["provider"] = provider;
  request["credential"] = credential;
  request["name"] = name;
  Request(std::move(request), false, false, std::move(onDone));
}

}  // namespace platform
