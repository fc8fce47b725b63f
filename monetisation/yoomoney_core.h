// The payment-server client: `YoomoneyCore` sends the five signed JSON requests of the
// publisher's payment server over HTTP (engine::WebRequest), checks every answer against the request id
// it sent, drives the Yoomoney tokenization screen and confirmation web view (platform/yoomoney_checkout.h)
// and looks up the player's country for the language field. The Yoomoney provider and the payment test
// screen use it.
//
// Configuration (PaymentServerConfig::FromEnvironment), none of it in the log:
//   TG_PAYMENT_SERVER_URL    the server's base address ("http://127.0.0.1:8080"); the endpoints' paths
//                            ("/api/ymoney/...") follow it. Empty: not configured, the providers stay off.
//   TG_PAYMENT_SERVER_SALT   the signing constant that the server also knows: a secret, no default.
//   TG_PAYMENT_SERVER_TIMEOUT seconds per request (15).
//   TG_PAYMENT_SERVER_DEBUG=1 writes every full answer to the log (the debug level); else one line per
//                            answer with its endpoint and size.
//   TG_GEO_URL, TG_COUNTRY_URL the country lookup (a plain-text geolocation service's full address) and
//                            its fallback (the statistics server's base address); none by default, and
//                            without a country the language field is "RU".
//   TG_YOOMONEY_GAME_ID, TG_YOOMONEY_PROVIDER_ID, TG_YOOMONEY_CLIENT_KEY, TG_YOOMONEY_SHOP_ID,
//   TG_YOOMONEY_AUTH_CLIENT_ID, TG_YOOMONEY_SANDBOX_KEY, TG_YOOMONEY_SANDBOX_SHOP_ID,
//   TG_YOOMONEY_RETURN_URL   the build's values by default: client identifiers that every app build
//                            carries, not secrets.
//
// Answers and inputs are read strictly:
// - An answer is parsed as JSON. A body that is empty, is not JSON, is not an object or has no member
//   "request_id" gives "Service Unavailable!"; an error answer is a top-level object with a member
//   "error"; `request_id` is compared exactly (a string equal to the one sent).
// - The country answer counts only when it is two letters (blanks around them aside).
// - The e-mail is trimmed and capped at 254 bytes (on a character's edge); the JSON writer escapes it.
// - A tokenization answer with fewer than four fields ends the purchase with an error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/json/record.h"
#include "engine/scene/component.h"

namespace engine {
class WebRequest;
}

namespace tg::Yoomoney {

struct PaymentServerConfig {
  std::string baseUrl;
  std::string salt;
  double timeoutSeconds = 15;
  bool debugLog = false;
  std::string geoUrl;              // the whole address, query included
  std::string countryFallbackUrl;  // the statistics server's base; kCountryFallbackPath follows it
  // The live values, which the provider writes into the client.
  int gameId = 515;
  int providerId = 629;
  std::string clientApplicationKey = "live_Hq5Nv1Xc8Sd4Pw7Kt2Lm9Gb6Rj3Fz0EyxUa8Io4Wn2C";
  std::string shopId = "316078";
  std::string authClientId = "x2r6v0j4h8n1s5w9e3k7p1t5a9g3m7q0";
  // The sandbox values, which the client takes when it starts in the sandbox.
  std::string sandboxClientApplicationKey = "test_Zk7Wq2Lp9Vx4Tn8Rb3Yh6Jc1Fs5Gd0Mu_Ae9Ko3Pi7B";
  std::string sandboxShopId = "470219";
  std::string returnUrl = "tideglass://yoomoney/return";

  bool IsConfigured() const { return !baseUrl.empty() && !salt.empty(); }
  static PaymentServerConfig FromEnvironment();
};

// The wire records; request fields are written in the order given, a base's first.
struct RequestData {
  std::string request_id;
  int game_id = 0;
  int provider_id = 0;
  TG_RECORD(request_id, game_id, provider_id)
};
struct ShopItemsRequestData : RequestData {
  std::string lang;
  std::string currency;
  TG_RECORD_DERIVED(RequestData, lang, currency)
};
struct NewPaymentRequestData : ShopItemsRequestData {
  std::string user_id;
  std::string user_email;
  std::string item_id;
  std::string payment_token;
  std::string payment_method;
  TG_RECORD_DERIVED(ShopItemsRequestData, user_id, user_email, item_id, payment_token, payment_method)
};
struct GetInventoryRequestData : RequestData {
  std::string user_id;
  TG_RECORD_DERIVED(RequestData, user_id)
};
struct CheckPaymentStatusRequestData : GetInventoryRequestData {
  std::string payment_id;
  TG_RECORD_DERIVED(GetInventoryRequestData, payment_id)
};
// The same fields as a status check.
struct ConsumeItemRequestData : CheckPaymentStatusRequestData {};
struct NewPaymentReceivedData {
  std::string payment_id;
  std::string status;
  std::string confirm_url;
  std::string request_id;
  TG_RECORD(payment_id, status, confirm_url, request_id)
};
struct CheckPaymentStatusReceivedData {
  std::string payment_id;
  std::string status;
  std::string item_id;
  bool consumed = false;
  std::string created_utc;
  std::string request_id;
  TG_RECORD(payment_id, status, item_id, consumed, created_utc, request_id)
};
struct InventoryItemData {
  std::string payment_id;
  std::string item_id;
  std::string status;
  std::string created_utc;
  TG_RECORD(payment_id, item_id, status, created_utc)
};
struct ShopItemData {
  std::string item_id;
  std::string name;
  std::string description;
  std::string price;
};

inline constexpr const char* kShopItemsPath = "/api/ymoney/shop_items";
inline constexpr const char* kNewPaymentPath = "/api/ymoney/payment/new";
inline constexpr const char* kPaymentStatusPath = "/api/ymoney/payment/status";
inline constexpr const char* kNonConsumedPath = "/api/ymoney/payment/my_nonconsumed";
inline constexpr const char* kMarkConsumedPath = "/api/ymoney/payment/mark_consumed";
inline constexpr const char* SANBOX_PARAM = "?sandbox=true";
inline constexpr const char* kCountryFallbackPath = "/game/api/common/country_code_by_ip/";
inline constexpr const char* kServiceUnavailable = "Service Unavailable!";
inline constexpr const char* kRequestIdsDiffer = "Request IDs are different!";
inline constexpr size_t kEmailLimit = 254;

// The device id that identifies the player to the server (platform/device_identity.h).
struct DeviceIdUtil {
  // An empty text on success, else the error (logged); the outputs stay empty then.
  static std::string GetDeviceInfo(std::string& deviceId, std::string& deviceName, std::string& deviceModel);
  static std::string GetDeviceID(std::string& deviceId);
};

class YoomoneyCore final : public engine::Component {
 public:
  using ItemsFn = std::function<void(const std::vector<ShopItemData>&)>;
  using InventoryFn = std::function<void(const std::vector<InventoryItemData>&)>;
  using TextFn = std::function<void(const std::string&)>;
  using PaymentFn = std::function<void(const std::string& itemId, const std::string& text)>;

  // The started instance of this context.
  static YoomoneyCore* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetShopItems(const std::string& currency, ItemsFn onSuccess, TextFn onError);
  void GetInventory(const std::string& deviceId, InventoryFn onSuccess, TextFn onError);
  // onSuccess(itemId).
  void ConsumeItem(const std::string& deviceId, const std::string& paymentId, const std::string& itemId,
                   TextFn onSuccess, TextFn onError);
  // Mode 0: the tokenization screen first; any other mode: NewPayment at once with no token.
  void PurchaseItem(const std::string& deviceId, const std::string& itemId, const std::string& itemName,
                    const std::string& itemDescription, const std::string& itemCurrency, PaymentFn onSuccess,
                    PaymentFn onError, float itemPrice, PaymentFn onOrderCreated, int mode,
                    const std::string& email);
  void NewPayment(const std::string& deviceId, const std::string& itemCurrency, const std::string& itemId,
                  const std::string& paymentToken, const std::string& paymentMethod, PaymentFn onSuccess,
                  PaymentFn onError, PaymentFn onOrderCreated, const std::string& email);
  // After 2 seconds of real time; SUCCESS: onSuccess(itemId, paymentId); PENDING: no callback.
  void CheckPaymentStatus(const std::string& deviceId, const std::string& paymentId,
                          const std::string& itemId, PaymentFn onSuccess, PaymentFn onError);
  // The tokenization screen's answers.
  void TokenReceived(const std::string& data);
  void TokenCanceled(const std::string& itemId);

  std::string GetSign(const std::string& jsonBody, int gameId) const;
  static std::string GetSign(const std::string& jsonBody, int gameId, const std::string& salt);
  // The MD5 of the text's ASCII bytes (each character outside 7-bit ASCII as "?"), 32 upper-case digits.
  static std::string CreateMD5(const std::string& text);
  static std::string RandomRequesId();
  // The signed POST of a request's JSON text, not yet sent.
  std::shared_ptr<engine::WebRequest> CreateWebRequest(const std::string& json, const std::string& url,
                                                       const std::string& sign) const;
  static std::string GetDeviceId();
  // The e-mail as it is sent: trimmed, at most kEmailLimit bytes.
  static std::string CleanEmail(const std::string& email);
  // Two letters (blanks around them aside) upper-cased; "" for anything else.
  static std::string ReadCountry(const std::string& answer);
  // Adds the number of leaf values of a nested object to `count` (nothing in the game calls it).
  static void ParseJSON(int level, const engine::Json& dictionary, int& count);

  // The provider writes these before the component starts.
  int gameId = 111;
  int providerId = 629;
  std::string clientApplicationKey;
  std::string shopId = "470219";
  std::string authClientId = "k4w8p2z6r0t3y7u1q5x9m3n7b1v5c9d2";
  std::string returnUrl;
  bool sandbox = false;
  std::string currentCountry;
  std::string userEmail;
  std::string userDeviceId;
  // Where and how requests go; the environment's configuration unless set.
  PaymentServerConfig config = PaymentServerConfig::FromEnvironment();
  // Whether Start looks up the country (tests of other steps turn it off).
  bool lookUpCountry = true;

  // Requests sent and not yet answered (tests).
  size_t pendingRequests() const { return pending_.size(); }

 private:
  // The answer of one request, once it passed the common checks: the whole document.
  using AnswerFn = std::function<void(const engine::Json& answer)>;
  void Send(const char* path, std::string json, const std::string& requestId, AnswerFn onAnswer,
            TextFn onError);
  void LookUpCountry(bool fallback);
  std::string Lang() const { return currentCountry.empty() ? "RU" : currentCountry; }
  // A request record with a fresh request id and this game's ids.
  template <class T>
  T NewRequest() const {
    T data;
    data.request_id = RandomRequesId();
    data.game_id = gameId;
    data.provider_id = providerId;
    return data;
  }

  PaymentFn paymentSuccess_;
  PaymentFn paymentError_;
  PaymentFn orderCreated_;
  std::vector<std::shared_ptr<engine::WebRequest>> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tg::Yoomoney
