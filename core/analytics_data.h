// The parameters of one analytics event: named values in the order they were set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/analytics_names.h"

namespace tg {

using AnalyticsValue = std::variant<std::string, int, int64_t, double, bool>;

// The value as text: "True"/"False", decimal integers, invariant numbers.
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsData {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsData() = default;
  AnalyticsData(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Set(e.first, e.second);
  }

  // Replaces the value of an existing key in its place, or appends.
  void Set(std::string_view key, AnalyticsValue value);
  void Set(AnalyticsDataName key, AnalyticsValue value) { Set(ToString(key), std::move(value)); }
  const AnalyticsValue* Find(std::string_view key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tg
