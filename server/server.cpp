/*
 * Serves HTTP and WebSocket clients on one port. The acceptor hands each admitted socket to an
 * HttpSession, which answers small read-only requests or, on an upgrade at /ws, passes the stream
 * to a WsSession that feeds text frames to the Backend and queues its replies. Each connection has
 * its own strand, so session fields need no lock; the Backend is shared and may be called from
 * several threads at once. Pending callbacks hold a shared pointer that keeps their session alive.
 */
#include "server/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>

namespace tg::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using nlohmann::json;

// Two ASCII letters come back in upper case, "de" as "DE"; anything else, such as "deu" or "d1",
// gives an empty string.
std::string CountryCodeOrEmpty(const std::string& code) {
  if (code.size() != 2) return {};
  std::string out;
  for (char c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return {};
    out += c;
  }
  return out;
}

struct Server::Impl {
  // The parameter is already moved from when ioc is built, hence this->options there. A thread
  // count below 1 is taken as 1, as in Start.
  Impl(Backend& backend, ServerOptions options)
      : backend(backend),
        options(std::move(options)),
        ioc(std::max(1, this->options.threads)),
        acceptor(ioc) {}

  void Accept();
  http::response<http::string_body> Answer(const http::request<http::string_body>& request) const;

  Backend& backend;
  ServerOptions options;
  std::atomic<size_t> connections = 0;  // before the context, whose pending sessions count down as it goes
  net::io_context ioc;
  tcp::acceptor acceptor;
  std::vector<std::thread> threads;
};

namespace {

// A request budget: `burst` at once, refilled at `rate` a second.
class Bucket {
 public:
  Bucket(double rate, double burst) : rate_(rate), burst_(burst), tokens_(burst) {}
  bool Take() {
    auto now = std::chrono::steady_clock::now();
    // Refills by the time since the last call, up to burst: with rate 5 and burst 10, an empty
    // bucket holds 5 after one second and 10 after two or more.
    tokens_ = std::min(burst_, tokens_ + rate_ * std::chrono::duration<double>(now - last_).count());
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double rate_, burst_, tokens_;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

class WsSession final : public Peer, public std::enable_shared_from_this<WsSession> {
 public:
  WsSession(beast::tcp_stream&& stream, Server::Impl& server)
      : ws_(std::move(stream)),
        server_(server),
        bucket_(server.options.ratePerSecond, server.options.burst) {}
  // Gives back the count that Impl::Accept added for this socket; HttpSession leaves it alone
  // after an upgrade.
  ~WsSession() override { --server_.connections; }

  void Accept(http::request<http::string_body> request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(kMaxFrameBytes);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->Read();
    });
  }

  // Can be called from another thread: the post moves the work to the connection's strand, where
  // the queue is handled. It returns before the message is sent.
  void Push(std::string message) override {
    net::post(ws_.get_executor(), [self = shared_from_this(), message = std::move(message)]() mutable {
      self->Send(std::move(message));
    });
  }

 private:
  void Read() {
    ws_.async_read(
        buffer_, [self = shared_from_this()](beast::error_code ec, size_t size) { self->OnRead(ec, size); });
  }

  void OnRead(beast::error_code ec, size_t size) {
    if (ec) {
      server_.backend.Forget(this);
      return;  // closed, or a frame over the cap (Beast closes that one with 1009)
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(size);
    // Frames that arrive while closing are dropped, but reading goes on, so that the final error
    // still leads to Forget.
    if (!closing_) Serve(text);
    Read();
  }

  void Serve(const std::string& text) {
    // Taken before the frame is looked at, so binary frames use up the budget too.
    if (!bucket_.Take()) {
      Send(Backend::Refuse(nullptr, {"ResourceExhausted", "too many requests: slow down"}));
      // strikes_ is never reset, so refusals add up over the connection's life: with maxStrikes 3
      // the fourth closes it. The refusal must be sent first, as Send drops messages once closing_
      // is set.
      if (++strikes_ > server_.options.maxStrikes) Close(websocket::close_code::policy_error, "flooding");
      return;
    }
    if (!ws_.got_text()) {
      Send(Backend::Refuse(nullptr, {"InvalidArgument", "text frames only"}));
      return;
    }
    for (auto& message : server_.backend.Handle(shared_from_this(), text)) Send(std::move(message));
  }

  void Send(std::string message) {
    if (closing_) return;
    // Counts the message being written as well as those waiting. With a cap of 100 and 80 queued,
    // a message of 30 closes the connection and is not queued.
    queuedBytes_ += message.size();
    if (queuedBytes_ > server_.options.maxQueuedBytes) {
      Close(websocket::close_code::policy_error, "not reading its replies");
      return;
    }
    queue_.push_back(std::move(message));
    // A stream takes one async_write at a time; a write in progress goes on to this message when
    // it finishes.
    if (!writing_) Write();
  }

  void Write() {
    if (queue_.empty()) {
      writing_ = false;
      if (closeReason_) DoClose();
      return;
    }
    writing_ = true;
    ws_.text(true);
    // The buffer points into the front string, which must therefore stay until the write ends.
    // push_back on a deque does not move it.
    ws_.async_write(net::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
      self->queuedBytes_ -= self->queue_.front().size();
      self->queue_.pop_front();
      if (ec) {
        self->queue_.clear();
        self->writing_ = false;
        return;
      }
      self->Write();
    });
  }

  // Replies already queued (the refusal that explains the cut) go out first.
  void Close(websocket::close_code code, const char* reason) {
    if (closing_) return;
    closing_ = true;
    std::fprintf(stderr, "tideglass-server: closing a connection: %s\n", reason);
    closeReason_ = websocket::close_reason(code, reason);
    // With a write in progress, Write calls DoClose once the queue is empty.
    if (!writing_) DoClose();
  }

  void DoClose() {
    auto reason = *closeReason_;
    // Cleared so that Write does not start a second close.
    closeReason_.reset();
    ws_.async_close(reason, [self = shared_from_this()](beast::error_code) {});
  }

  websocket::stream<beast::tcp_stream> ws_;
  Server::Impl& server_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  std::optional<websocket::close_reason> closeReason_;
  Bucket bucket_;
  int strikes_ = 0;
};

class HttpSession final : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, Server::Impl& server) : stream_(std::move(socket)), server_(server) {}

  void Run() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
  }

 private:
  void Read() {
    // A parser serves one message, so each request on a kept connection gets a new one. buffer_
    // stays, as it may already hold bytes of the next request.
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(16 * 1024);
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      // Reached once per connection: no read follows an error, and an upgrade leaves without
      // coming back here.
      --server_.connections;
      beast::error_code ignored;
      stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
      return;
    }
    auto request = parser_->release();
    if (websocket::is_upgrade(request) && request.target() == "/ws") {
      // The WebSocket stream has its own timeouts; the 30 second one set in Read would otherwise
      // still cut it off.
      stream_.expires_never();
      std::make_shared<WsSession>(std::move(stream_), server_)->Accept(std::move(request));
      return;  // the WebSocket session counts the connection from here
    }
    // Shared with the callback, because the response must live until async_write finishes.
    auto response = std::make_shared<http::response<http::string_body>>(server_.Answer(request));
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response](beast::error_code ec, size_t) {
                        if (!ec && response->keep_alive()) return self->Read();
                        // A finished connection takes the error branch as well, so the count drops
                        // in one place.
                        self->OnRead(ec ? ec : beast::error_code(net::error::eof));
                      });
  }

  beast::tcp_stream stream_;
  Server::Impl& server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

void Server::Impl::Accept() {
  acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      // The next accept starts at the end of this callback, so nothing else can raise the count
      // between the check and the increment.
      if (connections.load() >= options.maxConnections) {
        beast::error_code ignored;
        socket.close(ignored);  // over the limit: refused before any work is spent on it
      } else {
        ++connections;
        std::make_shared<HttpSession>(std::move(socket), *this)->Run();
      }
    }
    Accept();
  });
}

http::response<http::string_body> Server::Impl::Answer(
    const http::request<http::string_body>& request) const {
  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::server, "tideglass-server");
  response.keep_alive(request.keep_alive());
  // Compared whole, so a query string, as in /getStatus?x=1, leads to 404.
  std::string_view target(request.target().data(), request.target().size());
  bool readOnly = request.method() == http::verb::get || request.method() == http::verb::head;
  std::string body;
  if (!readOnly) {
    response.result(http::status::method_not_allowed);
  } else if (target == "/getStatus") {
    body = R"({"status":"ok"})";
  } else if (target == "/") {
    body = "tideglass-server";  // the connectivity probe's page
  } else if (target == "/json/") {
    std::string code = CountryCodeOrEmpty(options.countryCode);
    json answer = code.empty()
                      ? json{{"status", "fail"}, {"message", "no country for this address"}}
                      : json{{"status", "success"}, {"country", options.countryName}, {"countryCode", code}};
    body = answer.dump();
    response.set(http::field::content_type, "application/json");
  } else {
    response.result(http::status::not_found);
  }
  response.body() = std::move(body);
  // Sets Content-Length from the body, so it must come before the body is emptied for HEAD.
  response.prepare_payload();
  if (request.method() == http::verb::head) response.body().clear();  // the length stays what GET would send
  return response;
}

Server::Server(Backend& backend, ServerOptions options)
    : impl_(std::make_unique<Impl>(backend, std::move(options))) {}

Server::~Server() {
  Stop();
}

// Throws when the address is malformed or cannot be bound. Returns the port in use, which matters
// for port 0, where the system picks a free one.
unsigned short Server::Start() {
  auto& acceptor = impl_->acceptor;
  tcp::endpoint endpoint(net::ip::make_address(impl_->options.address), impl_->options.port);
  acceptor.open(endpoint.protocol());
  acceptor.set_option(net::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen(net::socket_base::max_listen_connections);
  // Queued before the threads start, since run() returns at once on a context without work.
  impl_->Accept();
  for (int i = 0; i < std::max(1, impl_->options.threads); ++i) {
    impl_->threads.emplace_back([this] { impl_->ioc.run(); });
  }
  return acceptor.local_endpoint().port();
}

// Must not be called from one of the server's own callbacks, as a thread cannot join itself.
// Callbacks still pending are not run but destroyed with the context. A second call finds no
// threads and returns.
void Server::Stop() {
  if (!impl_ || impl_->threads.empty()) return;
  impl_->ioc.stop();
  for (auto& thread : impl_->threads) thread.join();
  impl_->threads.clear();
}

size_t Server::connectionCount() const {
  return impl_->connections.load();
}

}  // namespace tg::server
