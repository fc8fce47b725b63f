/*
 * Stores event parameters in a list searched from the front, and turns single values into text.
 */
#include "core/analytics_data.h"

#include "engine/format/invariant.h"

namespace tg {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        // Text is returned unchanged; the other types go through the invariant formatter.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return v;
        else
          return engine::ToString(v);
      },
      value);
}

void AnalyticsData::Set(std::string_view key, AnalyticsValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::string(key), std::move(value));
}

// The pointer leads into entries_, so a later Set that appends may invalidate it.
const AnalyticsValue* AnalyticsData::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

}  // namespace tg
