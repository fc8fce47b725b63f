#include "engine/sdl/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace engine::sdl {

namespace {
// libpng's simplified API keeps its setjmp error handling inside C: a failure comes back as a zero
// result and a message, never as a jump through these frames.
png_image RgbaImage(int width, int height) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  return png;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}
std::nullopt_t Bad(std::string* error, std::string why) {
  Fail(error, std::move(why));
  return std::nullopt;
}
}  // namespace

bool WritePng(const std::string& path, const Pixmap& image, std::string* error) {
  if (image.empty()) return Fail(error, "empty image");
  png_image png = RgbaImage(image.width(), image.height());
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.data(), 0, nullptr))
    return Fail(error, "cannot write " + path + ": " + png.message);
  return true;
}

std::optional<Pixmap> ReadPng(const std::string& path, std::string* error) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return Bad(error, "cannot open " + path);
  png_image png = RgbaImage(0, 0);
  if (!png_image_begin_read_from_stdio(&png, file.get())) return Bad(error, path + ": " + png.message);
  // Far above any screen or sprite: a larger header is damage, not an image to allocate for.
  if (png.width > 16384 || png.height > 16384) {
    png_image_free(&png);
    return Bad(error, path + ": bad header");
  }
  Pixmap image(static_cast<int>(png.width), static_cast<int>(png.height));
  png.format = PNG_FORMAT_RGBA;  // libpng converts whatever the file holds to straight 8-bit RGBA
  if (!png_image_finish_read(&png, nullptr, image.data(), 0, nullptr))
    return Bad(error, path + ": " + png.message);
  return image;
}

}  // namespace engine::sdl
