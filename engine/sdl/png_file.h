// PNG files of RGBA images: screenshots out, and back in for the tests that check their pixels.
#pragma once

#include <optional>
#include <string>

#include "engine/art/pixmap.h"

namespace engine::sdl {

// False (and the reason in `error`) when the file cannot be written.
bool WritePng(const std::string& path, const Pixmap& image, std::string* error = nullptr);
// 8-bit RGB or RGBA, non-interlaced: what WritePng and most tools write. Nothing for anything else.
std::optional<Pixmap> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine::sdl
