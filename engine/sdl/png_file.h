// PNG files of RGBA images: screenshots out, and back in for the tests that check their pixels.
#pragma once

#include <optional>
#include <string>

#include "engine/art/pixmap.h"

namespace engine::sdl {

// False (and the reason in `error`) when the file cannot be written.
bool WritePng(const std::string& path, const Pixmap& image, std::string* error = nullptr);
// Any PNG, as 8-bit straight-alpha RGBA. Nothing (and the reason in `error`) for a missing or damaged file.
std::optional<Pixmap> ReadPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine::sdl
