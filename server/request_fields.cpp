/*
 * Pulls typed, bounded values out of JSON objects and throws a Refusal at the first one that does
 * not fit. Member does the lookup, Text and Integer add type and size checks, and Id builds on
 * Text and Matches. Deny does not return, so the code after a failed check can rely on the value.
 */
#include "server/request_fields.h"

#include <cmath>

#include "server/backend.h"

namespace tg::server {

using nlohmann::json;

void Deny(const char* code, std::string message) {
  throw Refusal{code, std::move(message)};
}

bool Matches(const std::string& s, size_t maxSize, const char* extra) {
  if (s.empty() || s.size() > maxSize) return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    for (const char* e = extra; *e && !ok; ++e) ok = c == *e;
    if (!ok) return false;
  }
  return true;
}

// A value that is not an object counts as one without the key, so a list or number sent as payload
// is refused as a missing member, not by an exception of the JSON library. The pointer refers into
// `object` and must not outlive it.
const json* Member(const json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string Text(const json& object, const char* key, size_t maxSize, bool required) {
  const json* value = Member(object, key);
  // An explicit null counts as missing. An absent optional member comes back as "", just like an
  // empty string in the request.
  if (!value || value->is_null()) {
    if (required) Deny("InvalidArgument", std::string("missing \"") + key + "\"");
    return {};
  }
  if (!value->is_string()) Deny("InvalidArgument", std::string("\"") + key + "\" must be a string");
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > maxSize) Deny("InvalidArgument", std::string("\"") + key + "\" is too long");
  return text;
}

std::string Id(const json& object, const char* key) {
  std::string id = Text(object, key, 128);
  if (!Matches(id, 128, "_-")) Deny("InvalidArgument", std::string("\"") + key + "\" is not an id");
  return id;
}

int64_t Integer(const json& object, const char* key, int64_t low, int64_t high) {
  const json* value = Member(object, key);
  if (!value) Deny("InvalidArgument", std::string("missing \"") + key + "\"");
  // A whole number may be written as a float: 5.0 passes, 5.5 and the string "5" do not.
  bool whole = value->is_number_integer() ||
               (value->is_number_float() && std::floor(value->get<double>()) == value->get<double>());
  if (!whole) Deny("InvalidArgument", std::string("\"") + key + "\" must be a whole number");
  double number = value->get<double>();
  if (number < static_cast<double>(low) || number > static_cast<double>(high)) {
    Deny("InvalidArgument", std::string("\"") + key + "\" is out of range");
  }
  return static_cast<int64_t>(number);
}

}  // namespace tg::server
