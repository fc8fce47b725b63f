/*
 * Talks to a store server over HTTP for sign-in, catalogue, inventory and orders. The public
 * methods build a path and a JSON body and hand them to Call, which sends the request, sorts
 * failures from answers and passes on only text that parses as a JSON object without "error";
 * their callbacks then read the fields. A caller signs in first and gives the token to SetToken,
 * since AuthViaDeviceID does not keep it; later calls carry it as a bearer token. A purchase takes
 * two steps: PurchaseItem for an order, then OpenPurchaseUi.
 */
#include "platform/xsolla_sdk.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/context_slot.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/tween/tween.h"
#include "engine/web/web_request.h"
#include "platform/device.h"
#include "platform/device_identity.h"

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Ids that go into an address as they stand: letters, digits, "-", "_" and ".".
bool IsPlainId(const std::string& id) {
  // The parameter is unsigned because isalnum is undefined for negative values, which a plain char
  // above 127 may be. An empty id fails.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

// A missing or null member gives an empty text. Other values that are not strings come as their
// JSON text, so an amount of 499 and one of "499" both read as 499.
std::string Text(const engine::Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return "";
  return it->is_string() ? it->get<std::string>() : engine::DumpCompact(*it);
}

std::vector<engine::Json> Items(const engine::Json& answer) {
  // Holds copies, so the list does not depend on the parsed answer, which callers pass as a
  // temporary. Entries that are not objects are left out, and a missing "items" gives an empty
  // list.
  std::vector<engine::Json> out;
  auto it = answer.find("items");
  if (it != answer.end() && it->is_array())
    for (const auto& item : *it)
      if (item.is_object()) out.push_back(item);
  return out;
}

}  // namespace

XsollaConfig XsollaConfig::FromEnvironment() {
  XsollaConfig c;
  // Paths begin with a slash, so trailing ones are removed here: "host//" becomes "host".
  c.baseUrl = Env("TG_XSOLLA_URL");
  while (!c.baseUrl.empty() && c.baseUrl.back() == '/') c.baseUrl.pop_back();
  c.projectId = Env("TG_XSOLLA_PROJECT_ID");
  if (!c.projectId.empty() && !IsPlainId(c.projectId)) {
    engine::Log::Error("Xsolla: TG_XSOLLA_PROJECT_ID is not a plain id; the store stays off");
    // An empty id makes IsConfigured false, and requests then end in an error without being sent.
    c.projectId.clear();
  }
  return c;
}

XsollaSdk& XsollaSdk::Current() {
  return engine::PerContext<XsollaSdk>();
}

std::optional<std::string> XsollaSdk::DeviceInfo(std::string& deviceName, std::string& deviceModel,
                                                 XsollaError& error) {
  std::string text;
  auto identity = ReadDeviceIdentity(&text);
  if (!identity) {
    error = {"unknown error", text};
    return std::nullopt;
  }
  deviceName = identity->name;
  deviceModel = identity->model;
  return identity->id;
}

void XsollaSdk::Call(const char* method, const std::string& path, const std::string& body,
                     std::function<void(const std::string&)> onAnswer, ErrorFn onError) {
  if (!config.IsConfigured()) {
    // Not inside the caller's frame: answers always come later.
    engine::Tween::DelayedCall(
        0,
        [onError] {
          if (onError) onError({"network error", "the store server is not configured"});
        },
        /*unscaled=*/true);
    return;
  }
  std::string url = config.baseUrl + path;
  auto request = std::string(method) == "GET" ? engine::WebRequest::Get(url)
                                              : engine::WebRequest::Post(url, body, "application/json");
  // Read when the request is made: SetToken affects calls made after it, not those already sent.
  if (!token_.empty()) request->SetRequestHeader("Authorization", "Bearer " + token_);
  request->SetTimeout(config.timeoutSeconds);
  request->Send([onAnswer = std::move(onAnswer), onError = std::move(onError)](engine::WebRequest& r) {
    // A protocol error goes on, because the server's error answer may hold a code and text that
    // say more than the HTTP status.
    if (r.result() != engine::WebResult::success && r.result() != engine::WebResult::protocolError) {
      if (onError) onError({"network error", r.error()});
      return;
    }
    auto answer = engine::ParseJson(r.text());
    if (!answer || !answer->is_object()) {
      if (onError) onError({"invalid answer", "HTTP " + std::to_string(r.responseCode())});
      return;
    }
    if (answer->contains("error")) {
      if (onError) onError({Text(*answer, "code"), Text(*answer, "error")});
      return;
    }
    // An HTTP failure whose object names no error is still refused, so onAnswer is not called for
    // it.
    if (r.result() == engine::WebResult::protocolError) {
      if (onError) onError({"invalid answer", "HTTP " + std::to_string(r.responseCode())});
      return;
    }
    if (onAnswer) onAnswer(r.text());
  });
}

void XsollaSdk::AuthViaDeviceID(const std::string& deviceType, const std::string& device,
                                const std::string& deviceId, Fn<const std::string&> onSuccess,
                                ErrorFn onError) {
  engine::Json body = {{"device_type", deviceType}, {"device", device}, {"device_id", deviceId}};
  Call(
      "POST", "/login/device", engine::DumpCompact(body),
      [onSuccess, onError](const std::string& text) {
        // The parse result is used unchecked since Call passes on only text that parsed to an
        // object; the other callbacks rely on this too.
        std::string token = Text(*engine::ParseJson(text), "token");
        if (token.empty()) {
          if (onError) onError({"invalid answer", "no token"});
        } else if (onSuccess) {
          onSuccess(token);
        }
      },
      onError);
}

void XsollaSdk::GetCatalog(const std::string& projectId, int limit, int offset,
                           const std::string& additionalFields,
                           Fn<const std::vector<XsollaStoreItem>&> onSuccess, ErrorFn onError) {
  // The value goes into the address unescaped, so anything but a plain id drops the parameter:
  // "a,b" is left out.
  std::string fields = IsPlainId(additionalFields) ? "&additional_fields=" + additionalFields : "";
  Call(
      "GET",
      "/catalogue?project=" + projectId + "&limit=" + std::to_string(limit) +
          "&offset=" + std::to_string(offset) + fields,
      "",
      [onSuccess](const std::string& text) {
        std::vector<XsollaStoreItem> items;
        for (const auto& item : Items(*engine::ParseJson(text))) {
          XsollaStoreItem s{Text(item, "sku"), {}, Text(item, "long_description")};
          // Without a price object the item is still listed, with empty amount and currency.
          if (auto price = item.find("price"); price != item.end() && price->is_object())
            s.price = {Text(*price, "amount"), Text(*price, "currency")};
          items.push_back(std::move(s));
        }
        if (onSuccess) onSuccess(items);
      },
      onError);
}

void XsollaSdk::GetInventoryItems(const std::string& projectId, int limit, int offset,
                                  Fn<const std::vector<XsollaInventoryItem>&> onSuccess, ErrorFn onError) {
  Call(
      "GET",
      "/inventory?project=" + projectId + "&limit=" + std::to_string(limit) +
          "&offset=" + std::to_string(offset),
      "",
      [onSuccess](const std::string& text) {
        std::vector<XsollaInventoryItem> items;
        for (const auto& item : Items(*engine::ParseJson(text))) {
          XsollaInventoryItem i{Text(item, "sku"), std::nullopt, Text(item, "type") == "consumable"};
          // Only a whole number from zero up is taken; -1, 1.5 or "3" leaves quantity empty, which
          // differs from a quantity of 0.
          if (auto q = item.find("quantity"); q != item.end() && q->is_number_unsigned())
            i.quantity = q->get<unsigned>();
          items.push_back(std::move(i));
        }
        if (onSuccess) onSuccess(items);
      },
      onError);
}

void XsollaSdk::ConsumeInventoryItem(const std::string& projectId, const std::string& sku, unsigned quantity,
                                     Fn<> onSuccess, ErrorFn onError) {
  engine::Json body = {{"project", projectId}, {"sku", sku}, {"quantity", quantity}};
  Call(
      "POST", "/inventory/consume", engine::DumpCompact(body),
      [onSuccess](const std::string&) {
        // The body is not read: an answer of {} is enough.
        if (onSuccess) onSuccess();
      },
      onError);
}

void XsollaSdk::PurchaseItem(const std::string& projectId, const std::string& sku,
                             Fn<const XsollaOrder&> onSuccess, ErrorFn onError) {
  engine::Json body = {{"project", projectId}, {"sku", sku}};
  Call(
      "POST", "/orders", engine::DumpCompact(body),
      [onSuccess, onError](const std::string& text) {
        auto answer = *engine::ParseJson(text);
        XsollaOrder order{Text(answer, "order_id"), Text(answer, "token")};
        // Checked here because OpenPurchaseUi puts the token into an address as it stands. An
        // empty token fails as well.
        if (!IsPlainId(order.token)) {
          if (onError) onError({"invalid answer", "no order token"});
        } else if (onSuccess) {
          onSuccess(order);
        }
      },
      onError);
}

void XsollaSdk::OpenPurchaseUi(const XsollaOrder& order, bool) {
  // The token was checked to be a plain id when the order came.
  CurrentDevice().urlOpener->OpenUrl(config.baseUrl + "/pay?token=" + order.token);
}

}  // namespace platform
