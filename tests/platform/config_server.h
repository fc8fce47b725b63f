// A remote-configuration server on 127.0.0.1 and an ephemeral port that serves one environment
// document, for the tests of every layer that fetch settings over HTTP.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace platform::testing {

class ConfigServer {
 public:
  ConfigServer() {
    server_.Get(R"(/(.+)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
      ++requests;
      if (req.matches[1] != environment || failing) {
        res.status = failing ? 500 : 404;
        return;
      }
      res.set_content(body, "application/json");
    });
    server_.set_keep_alive_max_count(1);  // lets stop() return without waiting on an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~ConfigServer() {
    server_.stop();
    thread_.join();
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Set before a fetch, read after it: the server thread reads them only while answering.
  std::string environment = "env-ru";
  std::string body = R"({"settingsType":"served","adSettings":{"markedLevelId":7}})";
  std::atomic<bool> failing = false;
  std::atomic<int> requests = 0;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace platform::testing
