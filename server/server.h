// The network side of the backend: one port for plain HTTP (the status probe, the connectivity probe, the
// region lookup) and for the clients' WebSocket connections at "/ws", on Boost.Beast.
//
// A connection's frames are capped at 64 KB (a larger one closes it with 1009). Each connection has a
// budget of requests (a bucket of `burst`, refilled at `ratePerSecond`); a request over budget is refused
// with ResourceExhausted, and one that keeps sending after `maxStrikes` refusals is cut off with 1008,
// so that one flooding client cannot starve the others. A client that stops reading its replies is cut
// off when `maxQueuedBytes` wait for it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/backend.h"

namespace tg::server {

struct ServerOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 5001;  // 0: an ephemeral port
  int threads = 1;
  // The region lookup's answer: a two-letter code and its name, or none.
  std::string countryCode;
  std::string countryName;
  double ratePerSecond = 50;
  double burst = 100;
  int maxStrikes = 20;
  size_t maxConnections = 20000;
  size_t maxQueuedBytes = 4 * 1024 * 1024;
};

class Server {
 public:
  Server(Backend& backend, ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts serving on `threads` threads; the port bound. Throws when the port cannot be bound.
  unsigned short Start();
  void Stop();
  size_t connectionCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The region lookup's country: two letters (upper-cased) or empty when `code` is anything else.
std::string CountryCodeOrEmpty(const std::string& code);

}  // namespace tg::server
