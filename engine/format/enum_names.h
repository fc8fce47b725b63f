// One name table per enum, from one X-macro list:
//
//   #define TG_TIME_FORMAT_VALUES(X) X(s) X(ms) X(hms) X(dhm) X(custom)
//   TG_ENUM(TimeFormat, TG_TIME_FORMAT_VALUES)
//
//   #define TG_SOUND_VALUES(X) X(click) X(battleWin, 25) X(swordDraw, 31)   // explicit values
//   TG_ENUM(Sound, TG_SOUND_VALUES)
//
// declares `enum class TimeFormat { s, ms, hms, dhm, custom }` and, found by argument-dependent lookup:
//   ToString(TimeFormat::hms)          -> "hms" ("" for a value outside the list)
//   engine::Parse<TimeFormat>("hms")   -> TimeFormat::hms (exact, case-sensitive; nothing otherwise)
//   engine::EnumCount<TimeFormat>()    -> 5
//   engine::EnumEntries<TimeFormat>()  -> {value, name} pairs in list order
// engine::Format() writes such values by name. Use TG_ENUM at namespace scope (not inside a class).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  const char* name;
};

template <class E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return TgEnumEntries(E{});
}

template <class E>
constexpr size_t EnumCount() {
  return TgEnumEntries(E{}).size();
}

template <class E>
constexpr const char* EnumName(E value) {
  for (const auto& entry : TgEnumEntries(value))
    if (entry.value == value) return entry.name;
  return "";
}

template <class E>
constexpr std::optional<E> Parse(std::string_view name) {
  for (const auto& entry : TgEnumEntries(E{}))
    if (name == entry.name) return entry.value;
  return std::nullopt;
}

}  // namespace engine

#define TG_ENUM_MEMBER_(name, ...) name __VA_OPT__(= __VA_ARGS__),
#define TG_ENUM_ENTRY_(name, ...) ::engine::EnumEntry<TgEnum_>{TgEnum_::name, #name},

#define TG_ENUM(Name, LIST)                                                  \
  enum class Name { LIST(TG_ENUM_MEMBER_) };                                 \
  inline constexpr auto tgEnumTable##Name = [] {                             \
    using TgEnum_ = Name;                                                    \
    return std::array{LIST(TG_ENUM_ENTRY_)};                                 \
  }();                                                                       \
  constexpr std::span<const ::engine::EnumEntry<Name>> TgEnumEntries(Name) { \
    return tgEnumTable##Name;                                                \
  }                                                                          \
  inline const char* ToString(Name value) {                                  \
    return ::engine::EnumName(value);                                        \
  }
