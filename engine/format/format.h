// Composite formatting in the game's own notation: Format("{0} of {1}", a, b).
//
// A placeholder is {index[,alignment][:specifier]}; "{{" and "}}" write braces. A placeholder whose
// argument is missing, or that does not parse, is written as it stands, so a wrong log line shows its
// mistake instead of crashing. Arguments: strings (UTF-8, also std::u32string), characters, bools
// ("True"/"False"), integers, floats and doubles (shortest round-trip text, as ToString()), enums
// declared with TG_ENUM (their value name; other enums as integers), and any type with a ToString(x)
// found by argument-dependent lookup.
//
// Specifiers for numbers: "D<n>" zero-pads integers to n digits; "F<n>" fixed n decimals (default 2);
// "N<n>" the same with "," between thousands; custom patterns of '0', '#', ',' and '.' ("0.00",
// "#,##0", "0.##"). Rounding is half away from zero on the exact value. Anything else, or a specifier
// that does not suit the argument, writes the argument's default text.
#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/format/enum_names.h"
#include "engine/format/invariant.h"
#include "engine/text/utf8.h"

namespace engine {

class FormatArg;
template <class T>
concept FormatArgument = !std::same_as<std::remove_cvref_t<T>, FormatArg>;

class FormatArg {
 public:
  enum class Kind { text, signedInt, unsignedInt, floatNumber, doubleNumber, boolean };

  template <FormatArgument T>
  FormatArg(const T& value) {  // implicit by design: Format() builds these from its arguments
    Set(value);
  }

  Kind kind() const { return kind_; }
  // The text without a specifier.
  std::string Text() const;
  // The text for a specifier (the part after ':'); falls back to Text().
  std::string Text(std::string_view specifier) const;

 private:
  template <class T>
  void Set(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      kind_ = Kind::boolean;
      i_ = v;
    } else if constexpr (std::is_same_v<T, char>) {
      Own(std::string(1, v));
    } else if constexpr (std::is_same_v<T, char32_t>) {
      Own(U32ToUtf8(v));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      kind_ = Kind::signedInt;
      i_ = v;
    } else if constexpr (std::is_integral_v<T>) {
      kind_ = Kind::unsignedInt;
      u_ = v;
    } else if constexpr (std::is_same_v<T, float>) {
      kind_ = Kind::floatNumber;
      f_ = v;
    } else if constexpr (std::is_floating_point_v<T>) {
      kind_ = Kind::doubleNumber;
      d_ = static_cast<double>(v);
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>) {
      text_ = std::string_view(v);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
      text_ = v ? std::string_view(v) : std::string_view();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      text_ = std::string_view(v);
    } else if constexpr (std::is_convertible_v<const T&, std::u32string_view>) {
      Own(U32ToUtf8(std::u32string_view(v)));
    } else if constexpr (requires { TgEnumEntries(v); }) {
      text_ = EnumName(v);
    } else if constexpr (std::is_enum_v<T>) {
      Set(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (requires { ToString(v); }) {
      Own(std::string(ToString(v)));
    } else {
      static_assert(sizeof(T) == 0, "Format: no text for this argument type");
    }
  }

  void Own(std::string text) {
    owned_ = std::move(text);
    owns_ = true;
  }
  std::string_view text() const { return owns_ ? std::string_view(owned_) : text_; }

  Kind kind_ = Kind::text;
  std::string_view text_;  // borrowed from the argument, which outlives the Format() call
  std::string owned_;      // converted text
  bool owns_ = false;
  int64_t i_ = 0;
  uint64_t u_ = 0;
  float f_ = 0;
  double d_ = 0;
};

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(format, list);
  }
}

}  // namespace engine
