// A named store of text values kept as one JSON document under its own preference key:
//   {"items":[{"key":"Music","value":"True"}, ...]}
// The whole document is rewritten after every write; the change event follows the write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/format/invariant.h"
#include "engine/json/record.h"

namespace tg {

// The text form of stored values: "True"/"False", decimal integers, invariant floats (read with "." or
// ","), text as it is. A text that does not convert reads as the type's zero value.
namespace StoredValue {
std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(int64_t v);
std::string ToText(float v);
std::string ToText(double v);
inline std::string ToText(std::string v) {
  return v;
}
inline std::string ToText(const char* v) {
  return v ? v : "";
}

template <class T>
T FromText(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>)
    return engine::ParseBool(text).value_or(false);
  else if constexpr (std::is_same_v<T, int>)
    return engine::ParseInt(text).value_or(0);
  else if constexpr (std::is_same_v<T, int64_t>)
    return engine::ParseLong(text).value_or(0);
  else if constexpr (std::is_same_v<T, float>)
    return engine::ParseFloat(text).value_or(0.0f);
  else if constexpr (std::is_same_v<T, double>)
    return engine::ParseDouble(text).value_or(0.0);
  else if constexpr (std::is_same_v<T, std::string>)
    return std::string(text);
  else
    static_assert(sizeof(T) == 0, "a stored value is bool, int, long, float, double or text");
}
}  // namespace StoredValue

class IActiveStorage {
 public:
  virtual ~IActiveStorage() = default;
  virtual engine::Event<const std::string&>& onItemUpdated() = 0;

  template <class T>
  T GetValue(std::string_view key) const {
    const std::string* text = FindText(key);
    if (!text) return T{};
    return StoredValue::FromText<T>(*text);
  }
  bool HasKey(std::string_view key) const { return FindText(key) != nullptr; }
  template <class T>
  void SetValue(std::string_view key, const T& value, bool silent = false) {
    SetText(key, StoredValue::ToText(value), silent);
  }

 protected:
  virtual const std::string* FindText(std::string_view key) const = 0;
  virtual void SetText(std::string_view key, std::string text, bool silent) = 0;
};

class ActiveStorage : public virtual IActiveStorage {
 public:
  struct ItemState {
    std::string key;
    std::string value;
    TG_RECORD(key, value)
  };

  ActiveStorage() = default;
  ~ActiveStorage() override = default;

  engine::Event<const std::string&>& onItemUpdated() override { return onItemUpdated_; }

  // Reads the stored document over the current items. A document that is not valid JSON is logged,
  // kept under STORAGE + "_backup" and ignored, so the defaults stay.
  virtual void Load();
  virtual void SetDefaults() {}

  const std::string& storageKey() const { return STORAGE; }
  const std::vector<ItemState>& items() const { return document_.items; }
  // The document as it is stored.
  std::string ToJson() const;

 protected:
  const std::string* FindText(std::string_view key) const override;
  void SetText(std::string_view key, std::string text, bool silent) override;
  void SaveAndUpdate(const std::string& key, bool silent);

  // The stored document: {"items":[{"key":..,"value":..},..]}.
  struct Document {
    std::vector<ItemState> items;
    TG_RECORD(items)
  };

  std::string STORAGE = "STORAGE";
  Document document_;

 private:
  engine::Event<const std::string&> onItemUpdated_;
};

}  // namespace tg
