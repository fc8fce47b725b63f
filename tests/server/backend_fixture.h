// A backend with a clock the test moves, and peers that record what they were pushed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/backend.h"
#include "server/storage.h"

namespace tg::server::testing {

class RecordingPeer final : public Peer {
 public:
  void Push(std::string message) override { pushed.push_back(nlohmann::json::parse(message)); }
  std::vector<nlohmann::json> pushed;
};

// A backend on a given engine with a clock the test moves, and the requests a test sends it.
class BackendHarness {
 public:
  explicit BackendHarness(std::unique_ptr<Storage> engine)
      : storage(std::move(engine)), backend(*storage, {3600, 300, [this] { return now; }}) {}

  // The reply to one request (later frames of it, such as a listener's first value, go to `after`).
  nlohmann::json Ask(nlohmann::json request, const std::shared_ptr<RecordingPeer>& from = nullptr) {
    request["id"] = nextId++;
    auto frames = backend.Handle(from ? from : peer, request.dump());
    after.clear();
    for (size_t i = 1; i < frames.size(); ++i) after.push_back(nlohmann::json::parse(frames[i]));
    return nlohmann::json::parse(frames.at(0));
  }
  nlohmann::json Data(nlohmann::json request) {
    auto reply = Ask(std::move(request));
    EXPECT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    return reply["data"];
  }
  nlohmann::json Anonymous() { return Data({{"op", "signInAnonymously"}}); }
  std::string Credential(const std::string& provider, const std::string& account,
                         const std::string& email = "") {
    return Data({{"op", "identitySignIn"},
                 {"provider", provider},
                 {"account", account},
                 {"password", "secret1"},
                 {"email", email}})["credential"];
  }
  nlohmann::json CallAs(const nlohmann::json& user, const std::string& name, nlohmann::json data,
                        const std::shared_ptr<RecordingPeer>& from = nullptr) {
    return Ask({{"op", "call"}, {"token", user["idToken"]}, {"name", name}, {"data", std::move(data)}}, from);
  }

  double now = 1798243200;  // before the backend, which reads it
  std::unique_ptr<Storage> storage;
  Backend backend;
  std::shared_ptr<RecordingPeer> peer = std::make_shared<RecordingPeer>();
  std::vector<nlohmann::json> after;
  long nextId = 1;
};

class BackendTest : public ::testing::Test, public BackendHarness {
 protected:
  BackendTest() : BackendHarness(MakeMemoryStorage()) {}
};

}  // namespace tg::server::testing
