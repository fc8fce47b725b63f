// The per-context transfer engine behind WebRequest: one curl multi handle, polled from a Jobs-phase hook.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class WebRequest;

class WebClient {
 public:
  explicit WebClient(Engine& engine);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  static WebClient& Current();

  void Start(std::shared_ptr<WebRequest> request);
  void Abort(WebRequest& request);
  // Advances every transfer and delivers the finished ones. Called from the Jobs phase.
  void Poll();
  size_t activeCount() const { return transfers_.size(); }

 private:
  struct Transfer;
  void Remove(size_t index);

  Engine& engine_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<WebRequest>>
      refused_;  // URLs that never reach curl; they fail at the next poll
  Engine::HookId hook_ = 0;
  Engine::HookId wake_ = 0;
};

}  // namespace engine
