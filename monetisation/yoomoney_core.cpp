/*
 * Talks to the payment server for the Yoomoney shop: lists items, reads and consumes payments, and
 * carries a purchase from order to confirmed status. Every server call goes through Send, which
 * signs the body, checks the answer's request id and passes on either parsed JSON or an error
 * text. A purchase gets a token from the checkout screen (or skips it), creates the payment, opens
 * the confirmation page if needed and checks the status after a delay. Open requests and a shared
 * alive flag let OnDestroy cut off answers that would reach a destroyed component. The country
 * lookup is separate and unsigned.
 */
#include "monetisation/yoomoney_core.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

#include "engine/core/context_instance.h"
#include "engine/core/log.h"
#include "engine/hash/md5.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/web/web_request.h"
#include "platform/device_identity.h"
#include "platform/yoomoney_checkout.h"

namespace tg::Yoomoney {
namespace {

constexpr const char* glyphs = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr double kStatusCheckDelay = 2;  // real seconds

// A variable that is set but empty counts as unset, so the environment cannot blank out a default.
std::string Env(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

// The whole value must be a number: "12" gives 12, while "12a" and an empty value give the
// fallback, because strtol must stop exactly at the terminating zero.
int EnvInt(const char* name, int fallback) {
  std::string v = Env(name, "");
  char* end = nullptr;
  long n = v.empty() ? 0 : std::strtol(v.c_str(), &end, 10);
  return !v.empty() && end && *end == 0 ? static_cast<int>(n) : fallback;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n\f\v");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(b, e - b + 1);
}

// A member as text: strings as they are, numbers and the rest as their JSON; "" when absent.
std::string Text(const engine::Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return "";
  return it->is_string() ? it->get<std::string>() : engine::DumpCompact(*it);
}

// The id must come back as a JSON string; the same digits sent as a number count as a different
// id.
bool SameRequestId(const engine::Json& answer, const std::string& sent) {
  auto it = answer.find("request_id");
  return it != answer.end() && it->is_string() && it->get<std::string>() == sent;
}

std::string WebErrorText(const engine::WebRequest& r) {
  return r.error().empty() ? std::string(kServiceUnavailable) : r.error();
}

}  // namespace

PaymentServerConfig PaymentServerConfig::FromEnvironment() {
  PaymentServerConfig c;
  // Trailing slashes are dropped because Send joins this address and the endpoint path without a
  // separator of its own.
  c.baseUrl = Env("TG_PAYMENT_SERVER_URL", "");
  while (!c.baseUrl.empty() && c.baseUrl.back() == '/') c.baseUrl.pop_back();
  c.salt = Env("TG_PAYMENT_SERVER_SALT", "");
  // atof gives 0 for an empty or non-numeric value, so only a positive number replaces the default
  // timeout.
  if (double t = std::atof(Env("TG_PAYMENT_SERVER_TIMEOUT", "").c_str()); t > 0) c.timeoutSeconds = t;
  c.debugLog = Env("TG_PAYMENT_SERVER_DEBUG", "0") == "1";
  c.geoUrl = Env("TG_GEO_URL", c.geoUrl);
  c.countryFallbackUrl = Env("TG_COUNTRY_URL", c.countryFallbackUrl);
  c.gameId = EnvInt("TG_YOOMONEY_GAME_ID", c.gameId);
  c.providerId = EnvInt("TG_YOOMONEY_PROVIDER_ID", c.providerId);
  c.clientApplicationKey = Env("TG_YOOMONEY_CLIENT_KEY", c.clientApplicationKey);
  c.shopId = Env("TG_YOOMONEY_SHOP_ID", c.shopId);
  c.authClientId = Env("TG_YOOMONEY_AUTH_CLIENT_ID", c.authClientId);
  c.sandboxClientApplicationKey = Env("TG_YOOMONEY_SANDBOX_KEY", c.sandboxClientApplicationKey);
  c.sandboxShopId = Env("TG_YOOMONEY_SANDBOX_SHOP_ID", c.sandboxShopId);
  c.returnUrl = Env("TG_YOOMONEY_RETURN_URL", c.returnUrl);
  return c;
}

// --- device id ------------------------------------------------------------------------------------

std::string DeviceIdUtil::GetDeviceInfo(std::string& deviceId, std::string& deviceName,
                                        std::string& deviceModel) {
  // The returned text is the error and "" means success. On failure the id is emptied, while the
  // name and model keep what the caller had in them.
  std::string error;
  auto identity = platform::ReadDeviceIdentity(&error);
  if (!identity) {
    engine::Log::Error(error);
    deviceId.clear();
    return error.empty() ? "device id unavailable" : error;
  }
  deviceId = identity->id;
  deviceName = identity->name;
  deviceModel = identity->model;
  return "";
}

std::string DeviceIdUtil::GetDeviceID(std::string& deviceId) {
  std::string name, model;
  return GetDeviceInfo(deviceId, name, model);
}

// --- the component --------------------------------------------------------------------------------

YoomoneyCore* YoomoneyCore::Instance() {
  return engine::ContextInstance<YoomoneyCore>::Find();
}

void YoomoneyCore::Awake() {
  // Only fields still empty are filled here, so values set on the component beforehand win. In
  // sandbox mode Start replaces the key again.
  if (clientApplicationKey.empty()) clientApplicationKey = config.sandboxClientApplicationKey;
  if (returnUrl.empty()) returnUrl = config.returnUrl;
}

void YoomoneyCore::Start() {
  // Only an object without a parent is marked to survive scene changes; a child depends on its
  // parent's lifetime.
  if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
  engine::ContextInstance<YoomoneyCore>::Claim(this);
  // Sandbox mode overwrites the key and the shop id even when they were set, so the two always
  // come from the same sandbox pair.
  if (sandbox) {
    clientApplicationKey = config.sandboxClientApplicationKey;
    shopId = config.sandboxShopId;
  }
  if (lookUpCountry) LookUpCountry(false);
}

// Delayed calls hold only a weak pointer to the alive flag and test it before touching the
// component, so the flag is cleared first. Requests already sent are covered by aborting them.
void YoomoneyCore::OnDestroy() {
  *alive_ = false;
  for (auto& r : pending_) r->Abort();
  pending_.clear();
  engine::ContextInstance<YoomoneyCore>::Clear(this);
}

// --- signing --------------------------------------------------------------------------------------

std::string YoomoneyCore::CreateMD5(const std::string& text) {
  // Hashes an ASCII form of the text, not its UTF-8 bytes: each character outside ASCII counts as
  // one "?". For the bytes C3 A9 31, C3 adds "?", A9 adds nothing because "?" is already last, and
  // 31 adds "1", so "?1" is hashed. Any change here changes the signature of every body with such
  // characters.
  std::string ascii;
  ascii.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else if (c >= 0xC0) {
      ascii += '?';  // the lead byte of a character outside ASCII; its continuation bytes add nothing
    } else if (ascii.empty() || ascii.back() != '?') {
      ascii += '?';  // a stray continuation byte (not from our writer, which writes valid UTF-8)
    }
  }
  return engine::Md5Hex(ascii);
}

// The signature is MD5(lowercase MD5(body) + MD5(game id + salt)), with the id written in decimal:
// id 7 and salt "ab" hash "7ab". The case of the hex digits matters, since the two digests are
// themselves hashed as text.
std::string YoomoneyCore::GetSign(const std::string& jsonBody, int gameId, const std::string& salt) {
  std::string a = CreateMD5(jsonBody);
  std::string b = CreateMD5(std::to_string(gameId) + salt);
  std::transform(a.begin(), a.end(), a.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return CreateMD5(a + b);
}

std::string YoomoneyCore::GetSign(const std::string& jsonBody, int id) const {
  return GetSign(jsonBody, id, config.salt);
}

std::string YoomoneyCore::RandomRequesId() {
  // Not the game's generator: request ids must not follow (or shift) the game's seeded draws.
  static thread_local std::mt19937 generator{std::random_device{}()};
  // Both bounds are inclusive: an id has five to nine characters, and glyph draws 0 to 35, which
  // are exactly the indices of the 36 characters in glyphs.
  int length = std::uniform_int_distribution<int>(5, 9)(generator);
  std::uniform_int_distribution<int> glyph(0, 35);
  std::string id;
  for (int i = 0; i < length; ++i) id += glyphs[glyph(generator)];
  return id;
}

// The error text is dropped, so an empty result is the only sign that the device id could not be
// read.
std::string YoomoneyCore::GetDeviceId() {
  std::string id;
  DeviceIdUtil::GetDeviceID(id);
  return id;
}

std::string YoomoneyCore::CleanEmail(const std::string& email) {
  std::string out = TrimBlanks(email);
  // The limit counts bytes, not characters. If it falls on the second byte of a two-byte letter,
  // cut steps back to the lead byte and the whole letter goes, which keeps the text valid UTF-8.
  // The second trim removes blanks that the cut has left at the end. Cleaning a cleaned address
  // changes nothing, so PurchaseItem and NewPayment can both do it.
  if (out.size() > kEmailLimit) {
    size_t cut = kEmailLimit;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    out.resize(cut);
    out = TrimBlanks(out);
  }
  return out;
}

// Accepts exactly two ASCII letters after trimming and returns them in upper case: " ru " gives
// "RU", while "RUS", "r1" or a longer page of text gives "".
std::string YoomoneyCore::ReadCountry(const std::string& answer) {
  std::string code = TrimBlanks(answer);
  if (code.size() != 2) return "";
  for (char& c : code) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "";
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return code;
}

// Adds the number of non-object values at every depth to count, which the caller must set
// beforehand. An array counts as one value: {"a":1,"b":{"c":2,"d":[3,4]}} adds 3, and an empty
// object adds nothing.
void YoomoneyCore::ParseJSON(int level, const engine::Json& dictionary, int& count) {
  if (!dictionary.is_object()) return;
  for (const auto& [key, value] : dictionary.items()) {
    if (value.is_object()) {
      ParseJSON(level + 1, value, count);
    } else {
      ++count;
    }
  }
}

// --- sending --------------------------------------------------------------------------------------

std::shared_ptr<engine::WebRequest> YoomoneyCore::CreateWebRequest(const std::string& json,
                                                                   const std::string& url,
                                                                   const std::string& sign) const {
  auto request = engine::WebRequest::Post(url, json, "application/json");
  // The signature covers the exact body text, so json must be the same string that was signed;
  // serializing it again with another order or spacing would break the match.
  request->SetRequestHeader("QV_SIGN", sign);
  request->SetTimeout(config.timeoutSeconds);
  return request;
}

void YoomoneyCore::Send(const char* path, std::string json, const std::string& requestId, AnswerFn onAnswer,
                        TextFn onError) {
  // Without a server the error still arrives through a zero-delay call rather than from inside
  // Send, so callers see the same order as with a real request: Send returns first, the callback
  // runs later. The call runs in unscaled time, so a paused game does not hold it back.
  if (config.baseUrl.empty()) {
    engine::Log::Warning("Yoomoney: the payment server is not configured");
    std::weak_ptr<bool> alive = alive_;
    engine::Tween::DelayedCall(
        0,
        [alive, onError] {
          if (auto a = alive.lock(); a && *a && onError) onError(kServiceUnavailable);
        },
        /*unscaled=*/true);
    return;
  }
  std::string sign = GetSign(json, gameId);
  auto request = CreateWebRequest(json, config.baseUrl + path + (sandbox ? SANBOX_PARAM : ""), sign);
  // The list keeps the request reachable so that OnDestroy can abort it; the answer handler takes
  // it out again.
  pending_.push_back(request);
  std::string endpoint = path;
  bool debugLog = config.debugLog;
  request->Send(this, [this, endpoint, requestId, debugLog, onAnswer = std::move(onAnswer),
                       onError = std::move(onError)](engine::WebRequest& r) {
    // Removed before anything else, so every early return below leaves the list correct and a
    // callback may start a new request.
    std::erase_if(pending_, [&](const auto& p) { return p.get() == &r; });
    // Step 3: a transfer that never got an answer. An error status still carries the server's answer.
    if (r.result() != engine::WebResult::success && r.result() != engine::WebResult::protocolError) {
      engine::Log::Warning("Yoomoney: " + endpoint + " failed: " + WebErrorText(r));
      if (onError) onError(WebErrorText(r));
      return;
    }
    const std::string& text = r.text();
    // The whole answer only at the debug level: it carries payment ids and the player's purchases.
    if (debugLog) {
      engine::Log::Info("Received: " + text);
    } else {
      engine::Log::Info("Received: " + endpoint + " " + std::to_string(r.responseCode()) + ", " +
                        std::to_string(text.size()) + " bytes");
    }
    // The checks run from the outside in. An empty body, broken JSON, a non-object or a missing
    // request_id all read as an unavailable service; then the id must match; only then is the
    // server's own error read. An error answer without a request_id therefore never shows its
    // text.
    std::optional<engine::Json> answer = text.empty() ? std::nullopt : engine::ParseJson(text);
    if (!answer || !answer->is_object() || !answer->contains("request_id")) {
      if (onError) onError(kServiceUnavailable);
      return;
    }
    if (!SameRequestId(*answer, requestId)) {
      if (onError) onError(kRequestIdsDiffer);
      return;
    }
    // Text turns a number into its JSON form, so an error "bad" with error_id 5 is reported as
    // "bad (5)". An absent error_id leaves empty brackets.
    if (answer->contains("error")) {
      if (onError) onError(Text(*answer, "error") + " (" + Text(*answer, "error_id") + ")");
      return;
    }
    if (onAnswer) onAnswer(*answer);
  });
}

void YoomoneyCore::GetShopItems(const std::string& currency, ItemsFn onSuccess, TextFn onError) {
  auto data = NewRequest<ShopItemsRequestData>();
  data.lang = Lang();
  data.currency = currency;
  Send(
      kShopItemsPath, engine::ToJson(data), data.request_id,
      [onSuccess, onError](const engine::Json& answer) {
        // Items come as an object whose keys are the item ids. An entry that is not an object is
        // skipped, and an absent field becomes "", so one incomplete item does not lose the list.
        auto items = answer.find("items");
        if (items == answer.end() || !items->is_object()) {
          if (onError) onError(kServiceUnavailable);
          return;
        }
        std::vector<ShopItemData> list;
        for (const auto& [id, item] : items->items()) {
          if (!item.is_object()) continue;
          list.push_back({id, Text(item, "name"), Text(item, "description"), Text(item, "price")});
        }
        if (onSuccess) onSuccess(list);
      },
      onError);
}

void YoomoneyCore::GetInventory(const std::string& deviceId, InventoryFn onSuccess, TextFn onError) {
  auto data = NewRequest<GetInventoryRequestData>();
  data.user_id = deviceId;
  Send(
      kNonConsumedPath, engine::ToJson(data), data.request_id,
      [onSuccess, onError](const engine::Json& answer) {
        // Unlike the shop items, payments come as an array, and each entry names its own item. An
        // empty array is a success with an empty list; a missing one is an error.
        auto payments = answer.find("payments");
        if (payments == answer.end() || !payments->is_array()) {
          if (onError) onError(kServiceUnavailable);
          return;
        }
        std::vector<InventoryItemData> list;
        for (const auto& entry : *payments) {
          if (!entry.is_object()) continue;
          list.push_back({Text(entry, "payment_id"), Text(entry, "item_id"), Text(entry, "status"),
                          Text(entry, "created_utc")});
        }
        if (onSuccess) onSuccess(list);
      },
      onError);
}

void YoomoneyCore::ConsumeItem(const std::string& deviceId, const std::string& paymentId,
                               const std::string& itemId, TextFn onSuccess, TextFn onError) {
  auto data = NewRequest<ConsumeItemRequestData>();
  data.user_id = deviceId;
  data.payment_id = paymentId;
  Send(
      kMarkConsumedPath, engine::ToJson(data), data.request_id,
      [onSuccess, itemId](const engine::Json&) {
        if (onSuccess) onSuccess(itemId);
      },
      onError);
}

void YoomoneyCore::PurchaseItem(const std::string& deviceId, const std::string& itemId,
                                const std::string& itemName, const std::string& itemDescription,
                                const std::string& itemCurrency, PaymentFn onSuccess, PaymentFn onError,
                                float itemPrice, PaymentFn onOrderCreated, int mode,
                                const std::string& email) {
  // The checkout screen answers later with plain strings, so the callbacks, the email and the
  // device id wait in members until then. A new call replaces them, so a purchase should be
  // finished before the next one starts.
  paymentSuccess_ = std::move(onSuccess);
  paymentError_ = std::move(onError);
  orderCreated_ = std::move(onOrderCreated);
  userEmail = CleanEmail(email);
  userDeviceId = deviceId;
  // Any mode other than 0 skips the checkout screen and creates the payment at once, with an empty
  // token and payment method.
  if (mode != 0) {
    NewPayment(deviceId, itemCurrency, itemId, "", "", paymentSuccess_, paymentError_, orderCreated_,
               userEmail);
    return;
  }
  platform::YoomoneyTokenizeArgs args{clientApplicationKey, shopId,    authClientId, itemId,    itemName,
                                      itemDescription,      itemPrice, itemCurrency, returnUrl, sandbox};
  // The screen answers through these, as the Android activity does through engine messages to this object.
  engine::Ref<YoomoneyCore> self(this);
  // The handlers hold a Ref instead of a raw pointer, so an answer that comes after the component
  // is gone is ignored.
  platform::CurrentYoomoneyCheckout().Tokenize(
      args,
      [self](const std::string& data) {
        if (YoomoneyCore* core = self.get()) core->TokenReceived(data);
      },
      [self](const std::string& id) {
        if (YoomoneyCore* core = self.get()) core->TokenCanceled(id);
      });
}

// Splits the answer at commas, keeping empty fields, and reads it as token, payment method, item
// id, currency: "t1,card,gold,RUB" buys "gold" in RUB. Fields after the fourth are ignored.
void YoomoneyCore::TokenReceived(const std::string& data) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t comma = data.find(',', start);
    fields.push_back(data.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() < 4) {
    engine::Log::Error("Yoomoney: tokenization answer with " + std::to_string(fields.size()) + " fields");
    // With exactly three fields the item id is already known and is passed on; with fewer the
    // error carries an empty id.
    if (paymentError_)
      paymentError_(fields.size() >= 3 ? fields[2] : "", "Yoomoney tokenization result:BAD_ANSWER");
    return;
  }
  NewPayment(userDeviceId, fields[3], fields[2], fields[0], fields[1], paymentSuccess_, paymentError_,
             orderCreated_, userEmail);
}

void YoomoneyCore::TokenCanceled(const std::string& itemId) {
  if (paymentError_) paymentError_(itemId, "Yoomoney tokenization result:RESULT_CANCELED");
}

void YoomoneyCore::NewPayment(const std::string& deviceId, const std::string& itemCurrency,
                              const std::string& itemId, const std::string& paymentToken,
                              const std::string& paymentMethod, PaymentFn onSuccess, PaymentFn onError,
                              PaymentFn onOrderCreated, const std::string& email) {
  auto data = NewRequest<NewPaymentRequestData>();
  data.lang = Lang();
  data.currency = itemCurrency;
  data.user_id = deviceId;
  data.user_email = CleanEmail(email);
  data.item_id = itemId;
  data.payment_token = paymentToken;
  data.payment_method = paymentMethod;
  // Send reports a bare text, while the purchase callbacks expect the item id first; this adapter
  // joins the two and allows a null callback.
  auto fail = [onError, itemId](const std::string& text) {
    if (onError) onError(itemId, text);
  };
  Send(
      kNewPaymentPath, engine::ToJson(data), data.request_id,
      [this, deviceId, itemId, onSuccess, onError, onOrderCreated, fail](const engine::Json& answer) {
        NewPaymentReceivedData received;
        engine::FromJsonValueOverwrite(answer, received);
        // Runs before the status is looked at, so the caller learns the payment id even when the
        // payment is then reported as failed.
        if (onOrderCreated) onOrderCreated(itemId, received.payment_id);
        bool hasUrl = !received.confirm_url.empty();
        // A pending payment needs its confirmation page, so PENDING without a url goes to the
        // failure branch. SUCCESS is not taken as final here: it is confirmed by a status check,
        // and only that check calls onSuccess.
        if (received.status == "PENDING" && hasUrl) {
          platform::CurrentYoomoneyCheckout().OpenWebView(received.confirm_url);
          CheckPaymentStatus(deviceId, received.payment_id, itemId, onSuccess, onError);
        } else if (received.status == "SUCCESS") {
          CheckPaymentStatus(deviceId, received.payment_id, itemId, onSuccess, onError);
        } else {
          fail("Yoomoney payment status:" + received.status);
        }
      },
      fail);
}

// Asks for the status once, after the delay in real seconds, so a frozen game time does not hold
// it up. SUCCESS and failure reach their callbacks; an answer still PENDING calls neither.
void YoomoneyCore::CheckPaymentStatus(const std::string& deviceId, const std::string& paymentId,
                                      const std::string& itemId, PaymentFn onSuccess, PaymentFn onError) {
  std::weak_ptr<bool> alive = alive_;
  engine::Tween::DelayedCall(
      kStatusCheckDelay,
      [this, alive, deviceId, paymentId, itemId, onSuccess, onError] {
        // Tested before any use of this: the delayed call is not tied to the component and may
        // fire after OnDestroy.
        if (auto a = alive.lock(); !a || !*a) return;
        auto data = NewRequest<CheckPaymentStatusRequestData>();
        data.user_id = deviceId;
        data.payment_id = paymentId;
        auto fail = [onError, itemId](const std::string& text) {
          if (onError) onError(itemId, text);
        };
        Send(
            kPaymentStatusPath, engine::ToJson(data), data.request_id,
            [itemId, paymentId, onSuccess, fail](const engine::Json& answer) {
              CheckPaymentStatusReceivedData received;
              engine::FromJsonValueOverwrite(answer, received);
              if (received.status == "SUCCESS") {
                if (onSuccess) onSuccess(itemId, paymentId);
              } else if (received.status != "PENDING") {
                fail("Yoomoney payment status:" + received.status);
              }
            },
            fail);
      },
      /*unscaled=*/true);
}

// --- country --------------------------------------------------------------------------------------

void YoomoneyCore::LookUpCountry(bool fallback) {
  std::string url = fallback ? config.countryFallbackUrl : config.geoUrl;
  if (url.empty()) {
    if (!fallback) LookUpCountry(true);
    return;
  }
  // FromEnvironment trims only the payment server's address, so the slashes are removed here
  // before the path is added. The main address is used exactly as configured.
  if (fallback) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += kCountryFallbackPath;
  }
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(config.timeoutSeconds);
  pending_.push_back(request);
  request->Send(this, [this, fallback](engine::WebRequest& r) {
    std::erase_if(pending_, [&](const auto& p) { return p.get() == &r; });
    // Stricter than Send: an HTTP error status is a failure here too, because its body would not
    // be a country code.
    if (r.result() != engine::WebResult::success) {
      std::string error = r.result() == engine::WebResult::protocolError
                              ? "HTTP " + std::to_string(r.responseCode())
                              : WebErrorText(r);
      engine::Log::Warning("Server does not respond : " + error);
      if (!fallback) LookUpCountry(true);
      return;
    }
    // An answer that is not a code leaves the country empty; the fallback is used only when the
    // request itself fails.
    currentCountry = ReadCountry(r.text());
    if (currentCountry.empty()) engine::Log::Warning("Yoomoney: the country answer is not a country code");
  });
}

}  // namespace tg::Yoomoney
