// A store server for the Xsolla stand-in's tests: login by device id, a catalogue, each user's inventory,
// consuming and ordering, on 127.0.0.1 at an ephemeral port for the life of the test. A paid order puts
// its item into the inventory when the test says the player paid.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/json.h"

namespace platform::testing {

// Serves requests on its own thread while the test thread changes and reads the same maps, so the
// handlers and the public methods that touch them take mutex_ first. A login trades a device id
// for a token; later calls carry the token, which User() turns back into the device id that keys
// the inventory. An order adds nothing by itself: Pay() puts its item there.
class XsollaTestServer {
 public:
  struct Item {
    std::string sku, amount, currency;
    // Left out of the catalogue's reply; it decides the type that the inventory reports.
    bool consumable = true;
  };

  XsollaTestServer() {
    server_.Post("/login/device", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto body = engine::ParseJson(req.body);
      if (failLogin || !body || body->value("device_id", "").empty()) {
        return Reply(res, 401, {{"error", "login refused"}, {"code", "401"}});
      }
      std::string token = "tok" + std::to_string(++tokens_);
      // A repeated login adds a token and keeps the old one valid; both lead to the same
      // inventory, since that is keyed by device id.
      users_[token] = body->value("device_id", "");
      Reply(res, 200, {{"token", token}});
    });
    server_.Get("/catalogue", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (req.get_param_value("project") != project) return Reply(res, 404, {{"error", "no project"}});
      engine::Json items = engine::Json::array();
      for (const auto& i : catalogue)
        items.push_back({{"sku", i.sku}, {"price", {{"amount", i.amount}, {"currency", i.currency}}}});
      Reply(res, 200, {{"items", items}});
    });
    server_.Get("/inventory", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string user = User(req);
      if (user.empty()) return Reply(res, 401, {{"error", "no token"}});
      engine::Json items = engine::Json::array();
      for (const auto& [sku, quantity] : inventory[user]) {
        bool consumable = IsConsumable(sku);
        // A consumed item stays in the map at 0 and is left out of the list.
        if (quantity > 0)
          items.push_back(
              {{"sku", sku}, {"quantity", quantity}, {"type", consumable ? "consumable" : "non_consumable"}});
      }
      ++inventoryRequests;
      Reply(res, 200, {{"items", items}});
    });
    server_.Post("/inventory/consume", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string user = User(req);
      auto body = engine::ParseJson(req.body);
      if (user.empty() || !body) return Reply(res, 401, {{"error", "no token"}});
      // Comes before the subtraction, so a failed consume leaves the quantity as it was.
      if (failConsume) return Reply(res, 500, {{"error", "consume failed"}});
      unsigned& have = inventory[user][body->value("sku", "")];
      unsigned want = body->value("quantity", 0u);
      // Both are unsigned: with 2 in hand a request for 3 must stop here, or the subtraction would
      // wrap to a huge number.
      if (want > have) return Reply(res, 422, {{"error", "not enough"}});
      have -= want;
      Reply(res, 200, engine::Json::object());
    });
    server_.Post("/orders", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string user = User(req);
      auto body = engine::ParseJson(req.body);
      if (user.empty() || !body) return Reply(res, 401, {{"error", "no token"}});
      std::string id = "order" + std::to_string(++orders_);
      orders[id] = {user, body->value("sku", "")};
      Reply(res, 200, {{"order_id", id}, {"token", "pay" + id}});
    });
    // One request per connection, so stopping does not wait on an idle kept-alive client.
    server_.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so port_ is already set when baseUrl() reads it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The loop below holds the constructor back until the server runs, so the destructor's stop()
    // cannot come too early and leave join() waiting.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~XsollaTestServer() {
    server_.stop();
    thread_.join();
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The player paid the order: its item joins the inventory.
  void Pay(const std::string& orderId) {
    std::lock_guard lock(mutex_);
    // An unknown id throws std::out_of_range. The order stays on record, so a second Pay() adds
    // the item again.
    auto& [user, sku] = orders.at(orderId);
    ++inventory[user][sku];
  }
  void Give(const std::string& deviceId, const std::string& sku, unsigned quantity = 1) {
    std::lock_guard lock(mutex_);
    inventory[deviceId][sku] += quantity;
  }
  unsigned Quantity(const std::string& deviceId, const std::string& sku) {
    std::lock_guard lock(mutex_);
    return inventory[deviceId][sku];
  }
  int InventoryRequests() {
    std::lock_guard lock(mutex_);
    return inventoryRequests;
  }

  // Set before the calls; the server thread reads them while answering.
  std::string project = "7001";
  std::vector<Item> catalogue = {{"coins_low", "0.99", "USD", true},
                                 {"coins_mid", "2.99", "USD", true},
                                 {"no_ads_offer", "4.99", "USD", false}};
  bool failLogin = false;
  bool failConsume = false;

 private:
  static void Reply(httplib::Response& res, int status, const engine::Json& body) {
    res.status = status;
    res.set_content(engine::DumpCompact(body), "application/json");
  }
  // Gives the device id, or an empty string for a missing or unknown token: "Bearer tok1" loses
  // its first 7 characters and tok1 is looked up. The caller must hold mutex_, which is not
  // recursive.
  std::string User(const httplib::Request& req) {
    std::string auth = req.get_header_value("Authorization");
    auto it = auth.rfind("Bearer ", 0) == 0 ? users_.find(auth.substr(7)) : users_.end();
    return it == users_.end() ? "" : it->second;
  }
  bool IsConsumable(const std::string& sku) const {
    for (const auto& i : catalogue)
      if (i.sku == sku) return i.consumable;
    // An item given to a user but missing from the catalogue is reported as non-consumable.
    return false;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> users_;
  // Device id, then sku, to quantity.
  std::map<std::string, std::map<std::string, unsigned>> inventory;
  // Order id to the device id and sku it was made for.
  std::map<std::string, std::pair<std::string, std::string>> orders;
  int tokens_ = 0;
  int orders_ = 0;
  int inventoryRequests = 0;
};

}  // namespace platform::testing
