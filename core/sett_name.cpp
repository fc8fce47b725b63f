/*
 * Maps SettName values to their texts and back through a table expanded from the same list as the
 * enum, so an entry's index is its enum value and the lookups can convert between them by a cast.
 */
#include "core/sett_name.h"

namespace tg {

namespace {
struct Entry {
  const char* name;
  bool field;
};
constexpr Entry kEntries[] = {
#define TG_SETT_NAME_ENTRY(name, field) {#name, field},
    TG_SETT_NAMES(TG_SETT_NAME_ENTRY)
#undef TG_SETT_NAME_ENTRY
};
static_assert(std::size(kEntries) == static_cast<size_t>(SettName::count));
}  // namespace

const char* SettNameName(SettName name) {
  // A value past the table, count included, must not index it.
  auto i = static_cast<size_t>(name);
  return i < std::size(kEntries) ? kEntries[i].name : "none";
}

std::optional<SettName> SettNameFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kEntries); ++i)
    if (name == kEntries[i].name) return static_cast<SettName>(i);
  return std::nullopt;
}

bool SettNameHasField(SettName name) {
  auto i = static_cast<size_t>(name);
  return i < std::size(kEntries) && kEntries[i].field;
}

}  // namespace tg
