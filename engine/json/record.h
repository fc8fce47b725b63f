// The JSON serializer for plain records.
//
// A record lists its serialised fields once, inside its body; the JSON keys are the field names:
//
//   struct Prize {
//     int count = 1;
//     GameEntity entity = GameEntity::coins;   // enums are written as integers
//     std::vector<Reward> rewards;             // records, values, std::vector, std::array,
//     std::map<std::string, int> bonus;        // std::map<std::string, T>
//     TG_RECORD(count, entity, rewards, bonus)
//   };
//   struct CoinPrices : DateSettings {          // base fields first, as declared in the base
//     int price = 10;
//     TG_RECORD_DERIVED(DateSettings, price)
//   };
//
// Field types: bool, integers, enums, float, double, std::string, records, and std::vector /
// std::array / std::map<std::string, T> of these. Floats and doubles are written as the shortest
// text that reads back to the same value, integer-valued ones with ".0" ("1.5", "2.0").
//
// Reading overlays a document on an existing record: members present replace the field (a nested
// record is overlaid in turn), absent members keep the field, arrays and maps are replaced whole with
// elements that each start from a default-constructed element; a member of the wrong type (including
// null, or a number that does not fit an integer field) keeps the field; unknown members are ignored.
//
// Optional hooks: `void OnBeforeSerialize()` runs on a copy before writing, `void OnAfterDeserialize()`
// runs after a record has been overlaid (e.g. a record keeping a date as stored text).
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/json.h"

// --- declaration macros ---------------------------------------------------------------------------

#define TG_RECORD(...)                                 \
  template <class TgVisitor_>                          \
  void TgVisit(TgVisitor_&& tgVisitor_) {              \
    TG_RECORD_FOR_EACH_(TG_RECORD_FIELD_, __VA_ARGS__) \
  }                                                    \
  template <class TgVisitor_>                          \
  void TgVisit(TgVisitor_&& tgVisitor_) const {        \
    TG_RECORD_FOR_EACH_(TG_RECORD_FIELD_, __VA_ARGS__) \
  }

#define TG_RECORD_DERIVED(Base, ...)                   \
  template <class TgVisitor_>                          \
  void TgVisit(TgVisitor_&& tgVisitor_) {              \
    Base::TgVisit(tgVisitor_);                         \
    TG_RECORD_FOR_EACH_(TG_RECORD_FIELD_, __VA_ARGS__) \
  }                                                    \
  template <class TgVisitor_>                          \
  void TgVisit(TgVisitor_&& tgVisitor_) const {        \
    Base::TgVisit(tgVisitor_);                         \
    TG_RECORD_FOR_EACH_(TG_RECORD_FIELD_, __VA_ARGS__) \
  }

#define TG_RECORD_FIELD_(field) tgVisitor_(#field, field);

// A for-each over up to 256 macro arguments.
#define TG_RECORD_PARENS_ ()
#define TG_RECORD_EXPAND_(...) \
  TG_RECORD_EXPAND4_(TG_RECORD_EXPAND4_(TG_RECORD_EXPAND4_(TG_RECORD_EXPAND4_(__VA_ARGS__))))
#define TG_RECORD_EXPAND4_(...) \
  TG_RECORD_EXPAND3_(TG_RECORD_EXPAND3_(TG_RECORD_EXPAND3_(TG_RECORD_EXPAND3_(__VA_ARGS__))))
#define TG_RECORD_EXPAND3_(...) \
  TG_RECORD_EXPAND2_(TG_RECORD_EXPAND2_(TG_RECORD_EXPAND2_(TG_RECORD_EXPAND2_(__VA_ARGS__))))
#define TG_RECORD_EXPAND2_(...) \
  TG_RECORD_EXPAND1_(TG_RECORD_EXPAND1_(TG_RECORD_EXPAND1_(TG_RECORD_EXPAND1_(__VA_ARGS__))))
#define TG_RECORD_EXPAND1_(...) __VA_ARGS__
#define TG_RECORD_FOR_EACH_(macro, ...) \
  __VA_OPT__(TG_RECORD_EXPAND_(TG_RECORD_FOR_EACH_STEP_(macro, __VA_ARGS__)))
#define TG_RECORD_FOR_EACH_STEP_(macro, first, ...) \
  macro(first) __VA_OPT__(TG_RECORD_FOR_EACH_AGAIN_ TG_RECORD_PARENS_(macro, __VA_ARGS__))
#define TG_RECORD_FOR_EACH_AGAIN_() TG_RECORD_FOR_EACH_STEP_

namespace engine {

// The outcome of reading a document; `error` says what was wrong with the text.
struct JsonResult {
  bool ok = true;
  std::string error;
  // Members of the text that could not be read into their field (another type, or a number that does
  // not fit), as paths such as "currentLevel" or "items[2].amount": each kept its value.
  std::vector<std::string> skipped;
  explicit operator bool() const { return ok; }
};

namespace json_detail {

struct AnyVisitor {
  template <class T>
  void operator()(const char*, T&&) const {}
};

template <class T>
concept Record = requires(T& t) {
  t.TgVisit(AnyVisitor{});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1".
inline double FloatForJson(float value) {
  if (!std::isfinite(value)) return value;
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double out = value;
  std::from_chars(buf, end, out);
  return out;
}

template <class T>
Json Write(const T& value);

// Where a read records the members it had to pass over; none when the caller does not ask.
struct Skips {
  std::vector<std::string>* out = nullptr;
  std::string path;
  Skips At(std::string_view member) const {
    return {out, path.empty() ? std::string(member) : path + "." + std::string(member)};
  }
  Skips AtIndex(size_t i) const { return {out, path + "[" + std::to_string(i) + "]"}; }
  void Note() const {
    if (out) out->push_back(path);
  }
};

template <class T>
bool Read(const Json& j, T& value, const Skips& skips = {});

template <class Seq>
Json WriteSequence(const Seq& seq) {
  Json out = Json::array();
  for (const auto& element : seq) out.push_back(Write<typename Seq::value_type>(element));
  return out;
}

template <class T>
Json Write(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(FloatForJson(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return Json(static_cast<double>(value));
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    return WriteSequence(value);
  } else if constexpr (IsStringMap<T>::value) {
    Json out = Json::object();
    for (const auto& [key, element] : value) out[key] = Write(element);
    return out;
  } else if constexpr (Record<T>) {
    if constexpr (requires(T & t) { t.OnBeforeSerialize(); }) {
      T copy = value;
      copy.OnBeforeSerialize();
      Json out = Json::object();
      std::as_const(copy).TgVisit([&](const char* name, const auto& field) { out[name] = Write(field); });
      return out;
    } else {
      Json out = Json::object();
      value.TgVisit([&](const char* name, const auto& field) { out[name] = Write(field); });
      return out;
    }
  } else {
    static_assert(sizeof(T) == 0, "not a JSON record field type");
  }
}

template <class I>
bool ReadInteger(const Json& j, I& value) {
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    value = static_cast<I>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<I>) {
      if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<I>::max()) return false;
    } else {
      if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
    }
    value = static_cast<I>(v);
    return true;
  }
  if (j.is_number_float()) {  // 3.0 reads as 3; 3.5 does not fit
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0)
      return false;
    value = static_cast<I>(d);
    return true;
  }
  return false;
}

// A member that fails to read is noted in `skips` by the record or sequence that holds it.
template <class T>
bool Read(const Json& j, T& value, const Skips& skips) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    value = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    value = j.get<std::string>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(j, raw)) return false;
    value = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;  // does not fit
    value = static_cast<T>(d);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T fresh;
    fresh.reserve(j.size());
    size_t i = 0;
    for (const auto& element : j) {
      typename T::value_type item{};
      if (!Read(element, item, skips.AtIndex(i))) skips.AtIndex(i).Note();
      fresh.push_back(std::move(item));
      ++i;
    }
    value = std::move(fresh);
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (!j.is_array()) return false;
    T fresh{};
    for (size_t i = 0; i < fresh.size() && i < j.size(); ++i)
      if (!Read(j[i], fresh[i], skips.AtIndex(i))) skips.AtIndex(i).Note();
    value = std::move(fresh);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return false;
    T fresh;
    for (const auto& [key, element] : j.items()) {
      typename T::mapped_type item{};
      if (!Read(element, item, skips.At(key))) skips.At(key).Note();
      fresh.insert_or_assign(key, std::move(item));
    }
    value = std::move(fresh);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    value.TgVisit([&](const char* name, auto& field) {
      auto it = j.find(name);
      if (it != j.end() && !Read(*it, field, skips.At(name))) skips.At(name).Note();
    });
    if constexpr (requires(T & t) { t.OnAfterDeserialize(); }) value.OnAfterDeserialize();
    return true;
  } else {
    static_assert(sizeof(T) == 0, "not a JSON record field type");
  }
}

// Parses a document for overlaying: nothing to do for empty (or blank) text, an error for invalid text
// or a document that is not an object.
JsonResult ParseRecordDocument(std::string_view text, std::optional<Json>& document);

}  // namespace json_detail

// The document model of the record; strings are kept as they are, so write it with DumpCompact().
template <json_detail::Record T>
Json ToJsonValue(const T& record) {
  return json_detail::Write(record);
}

// Compact JSON text of the record, fields in declaration order.
template <json_detail::Record T>
std::string ToJson(const T& record) {
  return DumpCompact(json_detail::Write(record));
}

// Overlays an already parsed document; false (record unchanged) when it is not an object.
template <json_detail::Record T>
bool FromJsonValueOverwrite(const Json& document, T& record) {
  return json_detail::Read(document, record);
}

// Overlays the document in `text` on `record`. Empty text changes nothing and is no error; invalid text,
// or text that is not an object, leaves the record unchanged and is reported.
// Members that do not read keep their values and are listed in the result's `skipped`.
template <json_detail::Record T>
JsonResult FromJsonOverwrite(std::string_view text, T& record) {
  std::optional<Json> document;
  JsonResult result = json_detail::ParseRecordDocument(text, document);
  if (result && document) json_detail::Read(*document, record, json_detail::Skips{&result.skipped, {}});
  return result;
}

// A default-constructed record overlaid with the document; nothing for empty or invalid text.
template <json_detail::Record T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
  std::optional<Json> document;
  JsonResult result = json_detail::ParseRecordDocument(text, document);
  if (!result || !document) {
    if (error) *error = result ? "empty JSON text" : result.error;
    return std::nullopt;
  }
  T record{};
  json_detail::Read(*document, record);
  return record;
}

}  // namespace engine
