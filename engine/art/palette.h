// The sea palette: every colour the engine's own art and the demo use, by name.
#pragma once

#include "engine/core/math.h"

namespace engine::palette {

inline constexpr Color abyss = Color::FromRgba8(0x06, 0x12, 0x24);  // the deepest background
inline constexpr Color deepNavy = Color::FromRgba8(0x0B, 0x1F, 0x3A);
inline constexpr Color navy = Color::FromRgba8(0x14, 0x33, 0x5A);
inline constexpr Color deepTeal = Color::FromRgba8(0x0E, 0x4D, 0x5C);
inline constexpr Color teal = Color::FromRgba8(0x1B, 0x8A, 0x8F);
inline constexpr Color seafoam = Color::FromRgba8(0x7F, 0xD6, 0xC8);
inline constexpr Color sand = Color::FromRgba8(0xE8, 0xD3, 0xA8);
inline constexpr Color sandLight = Color::FromRgba8(0xF6, 0xEB, 0xD3);
inline constexpr Color sandDark = Color::FromRgba8(0xB8, 0x9A, 0x6A);
inline constexpr Color coral = Color::FromRgba8(0xF2, 0x6B, 0x5B);
inline constexpr Color coralDeep = Color::FromRgba8(0xC8, 0x45, 0x45);
inline constexpr Color shellPink = Color::FromRgba8(0xF7, 0xB8, 0xA8);
inline constexpr Color gold = Color::FromRgba8(0xF5, 0xB9, 0x42);
inline constexpr Color goldLight = Color::FromRgba8(0xFF, 0xDE, 0x85);
inline constexpr Color goldDeep = Color::FromRgba8(0xC4, 0x84, 0x1D);
inline constexpr Color pearl = Color::FromRgba8(0xF4, 0xF7, 0xF8);
inline constexpr Color ink = Color::FromRgba8(0x12, 0x22, 0x36);
inline constexpr Color shadow = Color::FromRgba8(0x02, 0x08, 0x14, 0x73);

// A colour at another opacity: the dims, glows and glass of the art and the screens.
constexpr Color Alpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

}  // namespace engine::palette
