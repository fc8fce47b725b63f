// DejaVu Sans and DejaVu Sans Bold through SDL_ttf, opened once per pixel size.
//
// A missing face falls back to the other one; with neither, text measures as empty and is not drawn.
// Each case is said once in the log.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/art/pixmap.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine::sdl {

struct TextSize {
  int width = 0;
  int height = 0;
};

class FontLibrary {
 public:
  static constexpr const char* kDefaultDir = "/usr/share/fonts/truetype/dejavu";
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  explicit FontLibrary(std::string fontDir = kDefaultDir);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const { return !regularPath_.empty(); }
  // The face that draws `bold` text; null when no font could be opened.
  TTF_Font* Get(bool bold, int pixelSize);

  TextSize Measure(std::string_view utf8, int pixelSize, bool bold);
  int LineHeight(int pixelSize, bool bold);
  int Ascent(int pixelSize, bool bold);
  // White text on transparency, ready to be tinted; null for empty text or without a font.
  SDL_Surface* RenderWhite(std::string_view utf8, int pixelSize, bool bold);

  // Paints text centred in a box of a pixmap, sized to the box's height (the "glyph" sprites).
  void PaintGlyph(Pixmap& image, std::string_view utf8, Rect box, Color color, bool bold);

 private:
  std::string regularPath_;
  std::string boldPath_;
  std::map<std::pair<bool, int>, TTF_Font*> open_;
  bool ttfReady_ = false;
};

}  // namespace engine::sdl
