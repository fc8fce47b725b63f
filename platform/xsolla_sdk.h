// The Xsolla SDK's stand-in: login by device id, the catalogue, the player's inventory, consuming an
// inventory item, buying an item and its payment page. It speaks plain JSON over HTTP to the store
// server named by the environment (TG_XSOLLA_URL, the project TG_XSOLLA_PROJECT_ID); without one every
// call fails, so the provider stays off. Answers come on the main thread, in a later frame.
//
//   POST /login/device        {"device_type","device","device_id"}  -> {"token"}
//   GET  /catalogue?project=&limit=&offset=&additional_fields=      ->
//   {"items":[{"sku","price":{"amount","currency"}}]} GET  /inventory?project=&limit=&offset=      (bearer
//   token)     -> {"items":[{"sku","quantity","type"}]} POST /inventory/consume {"project","sku","quantity"}
//   (bearer) -> {} POST /orders              {"project","sku"}              (bearer) -> {"order_id","token"}
//   the payment page: GET /pay?token=<order token>, in the desktop's browser
// An answer with a member "error" (and "code") is an error; "type" is "consumable" or "non_consumable".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct XsollaConfig {
  std::string baseUrl;
  std::string projectId;
  double timeoutSeconds = 15;
  bool IsConfigured() const { return !baseUrl.empty() && !projectId.empty(); }
  static XsollaConfig FromEnvironment();
};

struct XsollaError {
  std::string type;  // "unknown error", "network error", "invalid answer", or the server's code
  std::string message;
  std::string ToString() const { return type + ": " + message; }
};

struct XsollaPrice {
  std::string amount;
  std::string currency;
};
struct XsollaStoreItem {
  std::string sku;
  XsollaPrice price;
  std::string longDescription;
};
struct XsollaInventoryItem {
  std::string sku;
  std::optional<unsigned> quantity;
  bool consumable = false;
};
struct XsollaOrder {
  std::string orderId;
  std::string token;
};

class XsollaSdk {
 public:
  template <class... T>
  using Fn = std::function<void(T...)>;
  using ErrorFn = Fn<const XsollaError&>;

  static XsollaSdk& Current();

  XsollaConfig config = XsollaConfig::FromEnvironment();

  // Nothing, with `error` set, when the device cannot be read (the SDK throws there).
  std::optional<std::string> DeviceInfo(std::string& deviceName, std::string& deviceModel,
                                        XsollaError& error);
  void AuthViaDeviceID(const std::string& deviceType, const std::string& device, const std::string& deviceId,
                       Fn<const std::string&> onSuccess, ErrorFn onError);
  void SetToken(const std::string& token) { token_ = token; }
  void GetCatalog(const std::string& projectId, int limit, int offset, const std::string& additionalFields,
                  Fn<const std::vector<XsollaStoreItem>&> onSuccess, ErrorFn onError);
  void GetInventoryItems(const std::string& projectId, int limit, int offset,
                         Fn<const std::vector<XsollaInventoryItem>&> onSuccess, ErrorFn onError);
  void ConsumeInventoryItem(const std::string& projectId, const std::string& sku, unsigned quantity,
                            Fn<> onSuccess, ErrorFn onError);
  void PurchaseItem(const std::string& projectId, const std::string& sku, Fn<const XsollaOrder&> onSuccess,
                    ErrorFn onError);
  void OpenPurchaseUi(const XsollaOrder& order, bool forcePlatformBrowser = false);

 private:
  void Call(const char* method, const std::string& path, const std::string& body,
            std::function<void(const std::string& answer)> onAnswer, ErrorFn onError);
  std::string token_;
};

}  // namespace platform
