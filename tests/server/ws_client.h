// A blocking WebSocket client for the server's tests: one request at a time, every read bounded.
#pragma once

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tg::server::testing {

class WsClient {
 public:
  explicit WsClient(unsigned short port) : ws_(ioc_) {
    namespace net = boost::asio;
    auto& stream = boost::beast::get_lowest_layer(ws_);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    ws_.handshake("127.0.0.1", "/ws");
    ws_.read_message_max(1 << 20);
  }

  void SendText(const std::string& text) {
    boost::beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    ws_.text(true);
    ws_.write(boost::asio::buffer(text));
  }
  // False when the write failed (the server closed the connection).
  bool TrySendText(const std::string& text) {
    boost::beast::error_code ec;
    boost::beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    ws_.text(true);
    ws_.write(boost::asio::buffer(text), ec);
    return !ec;
  }
  // The next frame, or none when the connection closed (its close code in closeCode()).
  std::optional<nlohmann::json> Read() {
    boost::beast::error_code ec;
    boost::beast::flat_buffer buffer;
    boost::beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    ws_.read(buffer, ec);
    if (ec) {
      closeCode_ = ws_.reason().code;
      return std::nullopt;
    }
    return nlohmann::json::parse(boost::beast::buffers_to_string(buffer.data()), nullptr, false);
  }
  // Sends a request with the next id and returns its reply (pushes in between are kept for Pushes()).
  nlohmann::json Request(nlohmann::json request) {
    long id = nextId_++;
    request["id"] = id;
    SendText(request.dump());
    while (auto frame = Read()) {
      if (frame->contains("push")) {
        pushes.push_back(*frame);
        continue;
      }
      if ((*frame)["id"] == id) return *frame;
    }
    return nullptr;
  }
  int closeCode() const { return closeCode_; }

  std::vector<nlohmann::json> pushes;

 private:
  boost::asio::io_context ioc_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  long nextId_ = 1;
  int closeCode_ = 0;
};

}  // namespace tg::server::testing
