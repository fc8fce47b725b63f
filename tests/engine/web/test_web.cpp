/*
 * Checks WebRequest against a real local HTTP server: outcomes, headers, bodies, callbacks,
 * awaiting, aborting and shutdown. A request is made by Get, Head or Post, started by Send and
 * finished while the world steps, which is also when its callback runs. Tests that need a network
 * reply therefore keep stepping until the request is done. The server answers on threads of its
 * own and is kept alive longer than the world that talks to it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/jobs/main_thread_jobs.h"
#include "engine/scene/game_object.h"
#include "engine/testing/loopback.h"
#include "engine/testing/world.h"
#include "engine/web/web_request.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A local server on an ephemeral port, served from its own thread.
class TestServer {
 public:
  TestServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Token-Seen", req.get_header_value("X-Token"));
      res.set_content(req.body, req.get_header_value("Content-Type").c_str());
    });
    // Holds the reply back for up to five seconds in 10 ms slices, so that timeouts and aborts hit
    // a running request and shutdown is not held up.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      for (int i = 0; i < 500 && !stopping_; ++i) std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
    });
    // Binding first makes the port known before the thread starts; the wait below keeps a test
    // from connecting before the server listens.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~TestServer() {
    // The flag has to be set first: it lets a /slow handler return, so that stop and join do not
    // wait out its five seconds.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  // Written by the test's thread and read by the handler's.
  std::atomic<bool> stopping_ = false;
  int port_ = 0;
  std::thread thread_;
};

struct WebTest : ::testing::Test {
  TestServer server;  // outlives the world, as a remote server would
  engine::testing::World world;

  // Frames go by without real time in headless runs; give the transfers some.
  bool StepUntilDone(const WebRequest& r) {
    return engine::testing::StepUntilTransfers(
        world, [&] { return r.isDone(); }, 10000);
  }
};

// A marker, not an address: the test swaps in a port that is closed at the time it runs.
const std::string kClosedPort = "(a closed port)";

struct Case {
  const char* name;
  WebRequest::Method method;
  std::string path;  // on the test server, a full URL, or kClosedPort
  double timeout;
  WebResult result;
  // Stays 0 when no HTTP status arrived.
  long code;
  std::string body;
};

// Lets the test framework print the case's name in a failure, in place of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct WebResultTest : WebTest, ::testing::WithParamInterface<Case> {};

TEST_P(WebResultTest, ReportsTheOutcome) {
  const Case& c = GetParam();
  std::string url = c.path == kClosedPort
                        ? "http://127.0.0.1:" + std::to_string(engine::testing::ClosedPort()) + "/"
                    : c.path.starts_with("/") ? server.Url(c.path)
                                              : c.path;
  auto req = c.method == WebRequest::Method::head ? WebRequest::Head(url) : WebRequest::Get(url);
  req->SetTimeout(c.timeout);
  bool called = false;
  req->Send([&](WebRequest& r) {
    called = true;
    EXPECT_EQ(&r, req.get());
  });
  EXPECT_FALSE(called);  // never inside Send
  ASSERT_TRUE(StepUntilDone(*req));
  EXPECT_TRUE(called);
  EXPECT_EQ(req->result(), c.result) << req->error();
  EXPECT_EQ(req->responseCode(), c.code);
  EXPECT_EQ(req->text(), c.body);
  // error() is empty exactly on success; a 404 fills it too, although its body is kept.
  EXPECT_EQ(req->error().empty(), c.result == WebResult::success) << req->error();
}

// The 0.3 s timeout is far below the five seconds of /slow. A file URL counts as a connection
// error. HEAD reports the status of the page without its body.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, WebResultTest,
    ::testing::Values(
        Case{"Ok", WebRequest::Method::get, "/hello", 5, WebResult::success, 200, "hello"},
        Case{"Head", WebRequest::Method::head, "/hello", 5, WebResult::success, 200, ""},
        Case{"NotFound", WebRequest::Method::get, "/missing", 5, WebResult::protocolError, 404, "nope"},
        Case{"Timeout", WebRequest::Method::get, "/slow", 0.3, WebResult::timeout, 0, ""},
        Case{"Refused", WebRequest::Method::get, kClosedPort, 5, WebResult::connectionError, 0, ""},
        Case{"NotHttp", WebRequest::Method::get, "file:///etc/hostname", 5, WebResult::connectionError, 0,
             ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTest, PostSendsBodyAndHeadersAndReadsReplyHeaders) {
  auto req = WebRequest::Post(server.Url("/echo"), R"({"id":"Лёша"})", "application/json");
  req->SetRequestHeader("X-Token", "abc 123");
  // A line break in a value would start a second header, so the entire header is left out and the
  // refusal logged.
  req->SetRequestHeader("X-Evil", "a\r\nX-Forged: 1");  // refused
  ASSERT_TRUE(StepUntilDone(*req->Send()));
  EXPECT_EQ(req->result(), WebResult::success);
  EXPECT_EQ(req->text(), R"({"id":"Лёша"})");
  // Found in spite of the different case of the name.
  EXPECT_EQ(req->GetResponseHeader("x-token-seen"), "abc 123");
  EXPECT_EQ(req->GetResponseHeader("Content-Type"), "application/json");
  EXPECT_EQ(req->GetResponseHeader("X-Forged"), std::nullopt);
  EXPECT_TRUE(world.Logged("refused the header \"X-Evil\""));
}

TEST_F(WebTest, CallbackBoundToADestroyedTargetIsDropped) {
  GameObject* target = GameObject::Create("Target");
  GameObject* other = GameObject::Create("Other");
  bool targetCalled = false, otherCalled = false;
  auto a = WebRequest::Get(server.Url("/hello"))->Send(target, [&](WebRequest&) { targetCalled = true; });
  // Bound to a target that survives, to show that the drop concerns just the destroyed one.
  auto b = WebRequest::Get(server.Url("/hello"))->Send(other, [&](WebRequest&) { otherCalled = true; });
  DestroyImmediate(target);
  ASSERT_TRUE(StepUntilDone(*a));
  ASSERT_TRUE(StepUntilDone(*b));
  EXPECT_FALSE(targetCalled);
  EXPECT_TRUE(otherCalled);
  EXPECT_EQ(a->result(), WebResult::success);  // the reply itself is kept for whoever holds the request
}

struct Fetcher : Component {
  std::string got;
  // The URL is taken by value because the coroutine goes on after the caller's temporary string is
  // gone.
  Routine Fetch(std::string url) {
    auto req = WebRequest::Get(std::move(url));
    co_await req->Send();
    got = std::to_string(req->responseCode()) + " " + req->text();
  }
};

TEST_F(WebTest, RoutineAwaitsARequest) {
  auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  f->StartRoutine(f->Fetch(server.Url("/hello")));
  EXPECT_TRUE(world.StepUntil([&] {
    // Gives the transfer real time between frames.
    std::this_thread::sleep_for(1ms);
    return !f->got.empty();
  }));
  EXPECT_EQ(f->got, "200 hello");
}

TEST_F(WebTest, AbortEndsTheRequestWithoutItsCallback) {
  bool called = false;
  auto req = WebRequest::Get(server.Url("/slow"))->Send([&](WebRequest&) { called = true; });
  // Some frames go by first, so that the abort meets a request under way; the frames after it
  // would deliver a stray callback.
  world.Step(3);
  req->Abort();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->result(), WebResult::aborted);
  EXPECT_TRUE(req->isNetworkError());
  world.Step(3);
  EXPECT_FALSE(called);
}

TEST_F(WebTest, JobsRunBeforeRepliesInTheSameFrame) {
  std::vector<std::string> order;
  // This request ends without a server, within the one step below, and its reply still comes after
  // a job that was queued later.
  WebRequest::Get("ftp://127.0.0.1/")->Send([&](WebRequest&) { order.push_back("reply"); });
  MainThreadJobs::Current().AddJob([&] { order.push_back("job"); });
  world.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"job", "reply"}));
}

TEST(WebLifetime, RequestsRunningAtShutdownEndWithoutCallbacks) {
  TestServer server;
  auto world = std::make_unique<engine::testing::World>();
  bool called = false;
  // The callback's copy raises the count to 2; a count back at 1 proves that the callback was
  // destroyed.
  auto holder = std::make_shared<int>(0);
  auto req = WebRequest::Get(server.Url("/slow"))->Send([&called, holder](WebRequest&) { called = true; });
  world->Step(2);
  world.reset();
  EXPECT_FALSE(called);
  EXPECT_EQ(req->result(), WebResult::aborted);
  EXPECT_EQ(holder.use_count(), 1);  // the callback is gone, not merely skipped
  req->Abort();                      // harmless once the context is gone
}

}  // namespace
