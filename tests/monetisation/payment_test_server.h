// A loopback payment server for the payment-server client's tests: the five endpoints on
// 127.0.0.1 at an ephemeral port, served from its own thread for the life of the test. It keeps a
// catalogue and the payments of each user, checks the QV_SIGN signature over the raw body, and injects
// faults per endpoint. A test that hangs cannot keep it: slow replies give up when it stops.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/json.h"
#include "monetisation/yoomoney_core.h"

namespace tg::testing {

class PaymentTestServer {
 public:
  enum class Fault {
    none,
    wrongRequestId,    // the answer carries another request id
    missingRequestId,  // the answer has no request_id
    emptyBody,
    malformedBody,  // text that is not JSON
    http500,        // status 500 with the normal, valid body
    slowReply,      // the answer comes after slowSeconds (past the client's time-out)
    errorAnswer,    // {"error": ..., "error_id": 500, "request_id": <the sent one>}
  };
  struct Item {
    std::string id, name, description, price;
  };
  struct Payment {
    std::string paymentId, itemId, status;
    bool consumed = false;
    std::string created = "2026-12-26T10:00:00Z";
  };
  struct Received {
    std::string path, body, sign, query;
  };

  static constexpr const char* kSalt = "loopback-salt-0123456789-abcdefghijklm";  // 38 characters

  PaymentTestServer() {
    for (const char* path :
         {Yoomoney::kShopItemsPath, Yoomoney::kNewPaymentPath, Yoomoney::kPaymentStatusPath,
          Yoomoney::kNonConsumedPath, Yoomoney::kMarkConsumedPath}) {
      std::string p = path;
      server_.Post(p,
                   [this, p](const httplib::Request& req, httplib::Response& res) { Handle(p, req, res); });
    }
    server_.Get("/line/", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.set_content(countryAnswer, "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // lets stop() return without waiting on an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PaymentTestServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // --- state, set and read from the test's thread ---
  void AddItem(Item item) {
    std::lock_guard lock(mutex_);
    catalogue_.push_back(std::move(item));
  }
  // A payment the server lists for the user, as if paid in an earlier run.
  std::string AddPayment(const std::string& user, const std::string& itemId,
                         const std::string& status = "SUCCESS") {
    std::lock_guard lock(mutex_);
    std::string id = "pay_" + std::to_string(++nextPayment_);
    payments_[user].push_back({id, itemId, status});
    return id;
  }
  void SetStatus(const std::string& paymentId, const std::string& status) {
    std::lock_guard lock(mutex_);
    for (auto& [user, list] : payments_)
      for (auto& p : list)
        if (p.paymentId == paymentId) p.status = status;
  }
  std::vector<Payment> Payments(const std::string& user) {
    std::lock_guard lock(mutex_);
    return payments_[user];
  }
  // The fault of an endpoint for its next `times` requests (-1: every request).
  void SetFault(const std::string& path, Fault fault, int times = -1) {
    std::lock_guard lock(mutex_);
    faults_[path] = {fault, times};
  }
  std::vector<Received> Requests(const std::string& path = "") {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (const auto& r : received_)
      if (path.empty() || r.path == path) out.push_back(r);
    return out;
  }
  int SignatureFailures() {
    std::lock_guard lock(mutex_);
    return badSigns_;
  }

  // How a new payment answers: "PENDING" with a confirmation address, or "SUCCESS".
  std::string newPaymentStatus = "PENDING";
  std::string countryAnswer = "ru\n";
  double slowSeconds = 1.5;
  std::string salt = kSalt;
  int gameId = 515;

 private:
  void Handle(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    received_.push_back({path, req.body, req.get_header_value("QV_SIGN"), req.get_param_value("sandbox")});
    Fault fault = Fault::none;
    if (auto it = faults_.find(path); it != faults_.end() && it->second.second != 0) {
      fault = it->second.first;
      if (it->second.second > 0) --it->second.second;
    }
    auto request = engine::ParseJson(req.body);
    std::string requestId = request && request->is_object() ? request->value("request_id", "") : "";
    engine::Json answer = engine::Json::object();
    int status = 200;
    if (!request || !request->is_object()) {
      answer = {{"error", "Bad request"}, {"error_id", 400}, {"request_id", requestId}};
      status = 400;
    } else if (req.get_header_value("QV_SIGN") !=
                   Yoomoney::YoomoneyCore::GetSign(req.body, request->value("game_id", 0), salt) ||
               request->value("game_id", 0) != gameId) {
      ++badSigns_;
      answer = {{"error", "Wrong signature"}, {"error_id", 403}, {"request_id", requestId}};
      status = 403;
    } else if (fault != Fault::errorAnswer) {  // an error answer changes nothing on the server
      answer = Answer(path, *request);
      answer["request_id"] = requestId;
    }
    switch (fault) {
      case Fault::none:
        break;
      case Fault::wrongRequestId:
        answer["request_id"] = requestId + "x";
        break;
      case Fault::missingRequestId:
        answer.erase("request_id");
        break;
      case Fault::http500:
        status = 500;
        break;
      case Fault::errorAnswer:
        answer = {{"error", "Internal error"}, {"error_id", 500}, {"request_id", requestId}};
        break;
      case Fault::emptyBody:
        res.status = 200;
        res.set_content("", "application/json");
        return;
      case Fault::malformedBody:
        res.status = 200;
        res.set_content("<html>Bad Gateway</html>", "text/html");
        return;
      case Fault::slowReply: {
        lock.unlock();
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(slowSeconds);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lock.lock();
        break;
      }
    }
    res.status = status;
    res.set_content(engine::DumpCompact(answer), "application/json");
  }

  engine::Json Answer(const std::string& path, const engine::Json& req) {
    std::string user = req.value("user_id", "");
    if (path == Yoomoney::kShopItemsPath) {
      engine::Json items = engine::Json::object();
      for (const auto& i : catalogue_)
        items[i.id] = {{"name", i.name}, {"description", i.description}, {"price", i.price}};
      return {{"items", items}};
    }
    if (path == Yoomoney::kNewPaymentPath) {
      std::string id = "pay_" + std::to_string(++nextPayment_);
      payments_[user].push_back({id, req.value("item_id", ""), newPaymentStatus});
      return {{"payment_id", id},
              {"status", newPaymentStatus},
              {"confirm_url", newPaymentStatus == "PENDING" ? BaseUrl() + "/confirm/" + id : ""}};
    }
    if (path == Yoomoney::kPaymentStatusPath) {
      std::string id = req.value("payment_id", "");
      for (const auto& p : payments_[user])
        if (p.paymentId == id)
          return {{"payment_id", id},
                  {"status", p.status},
                  {"item_id", p.itemId},
                  {"consumed", p.consumed},
                  {"created_utc", p.created}};
      return {{"payment_id", id}, {"status", "NOT_FOUND"}};
    }
    if (path == Yoomoney::kNonConsumedPath) {
      engine::Json list = engine::Json::array();
      for (const auto& p : payments_[user])
        if (!p.consumed)
          list.push_back({{"payment_id", p.paymentId},
                          {"item_id", p.itemId},
                          {"status", p.status},
                          {"created_utc", p.created}});
      return {{"payments", list}};
    }
    // mark_consumed
    std::string id = req.value("payment_id", "");
    for (auto& p : payments_[user])
      if (p.paymentId == id) p.consumed = true;
    return engine::Json::object();
  }

  httplib::Server server_;
  std::atomic<bool> stopping_ = false;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Item> catalogue_;
  std::map<std::string, std::vector<Payment>> payments_;
  std::map<std::string, std::pair<Fault, int>> faults_;
  std::vector<Received> received_;
  int nextPayment_ = 0;
  int badSigns_ = 0;
};

}  // namespace tg::testing
