/*
 * Opens two font faces through SDL_ttf on demand and serves measuring, metrics and drawing from
 * them. The constructor settles both paths once; requests then go through Get, which opens a face
 * at a pixel size or reuses the one held in open_. The library owns these fonts, so a pointer from
 * Get is good only until a later Get empties the full cache or the library is destroyed.
 */
#include "engine/sdl/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {
constexpr size_t kMaxOpenFonts = 48;
}

FontLibrary::FontLibrary(std::string fontDir) {
  if (TTF_Init() != 0) {
    Log::Warning(std::string("Fonts: SDL_ttf could not start (") + TTF_GetError() + "); text is not drawn");
    return;
  }
  // Set even if no font file turns up, so the destructor still pairs this TTF_Init with a
  // TTF_Quit.
  ttfReady_ = true;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string regular = (fs::path(fontDir) / kRegularFile).string();
  std::string bold = (fs::path(fontDir) / kBoldFile).string();
  bool haveRegular = fs::is_regular_file(regular, ec);
  bool haveBold = fs::is_regular_file(bold, ec);
  if (haveRegular && haveBold) {
    regularPath_ = regular;
    boldPath_ = bold;
  } else if (haveRegular || haveBold) {
    regularPath_ = boldPath_ = haveRegular ? regular : bold;
    Log::Warning(std::string("Fonts: ") + (haveRegular ? bold : regular) + " is missing; using " +
                 (haveRegular ? "DejaVu Sans" : "DejaVu Sans Bold") + " for all text");
  } else {
    Log::Warning("Fonts: no DejaVu Sans in " + fontDir + " (install fonts-dejavu-core); text is not drawn");
  }
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
  if (!available()) return nullptr;
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  if (open_.size() >= kMaxOpenFonts) {
    // Sizes come and go with animations; dropping all is simpler than an LRU and rarely happens.
    for (auto& [k, font] : open_) TTF_CloseFont(font);
    open_.clear();
  }
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  // A failed open is not remembered; the next request tries the file again.
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = font;
  return font;
}

TextSize FontLibrary::Measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(bold, pixelSize);
  if (!font || utf8.empty()) return {0, font ? TTF_FontHeight(font) : 0};
  // A string_view need not end in a zero byte, which SDL_ttf's C strings require.
  std::string text(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
  return {w, h};
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
  TTF_Font* font = Get(bold, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

int FontLibrary::Ascent(int pixelSize, bool bold) {
  TTF_Font* font = Get(bold, pixelSize);
  return font ? TTF_FontAscent(font) : 0;
}

SDL_Surface* FontLibrary::RenderWhite(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(bold, pixelSize);
  if (!font || utf8.empty()) return nullptr;
  std::string text(utf8);
  SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!raw) return nullptr;
  // Fixes the byte order to R, G, B, A for readers of the pixels. The caller owns the result and
  // must free it.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

void FontLibrary::PaintGlyph(Pixmap& image, std::string_view utf8, Rect box, Color color, bool bold) {
  int px = std::max(1, static_cast<int>(std::lround(box.height * 0.72f)));
  TextSize size = Measure(utf8, px, bold);
  // Shrinks text wider than 90 % of the box: at box 100 x 100, px 72 and width 120 it becomes 72 *
  // 90 / 120 = 54.
  if (size.width > box.width * 0.9f && size.width > 0)
    px = std::max(1, static_cast<int>(px * box.width * 0.9f / size.width));
  SDL_Surface* s = RenderWhite(utf8, px, bold);
  if (!s) return;
  // Centre the ink, not the line box: capitals sit between the baseline and the ascent.
  TTF_Font* font = Get(bold, px);
  int ascent = TTF_FontAscent(font);
  // With ascent 60, capTop is 16 and the ink 44 high; in a box of height 100 the surface starts at
  // 28 - 16 = 12.
  int capTop = static_cast<int>(ascent * 0.27f);
  int inkHeight = ascent - capTop;
  int ox = static_cast<int>(std::lround(box.x + (box.width - s->w) / 2));
  int oy = static_cast<int>(std::lround(box.y + (box.height - inkHeight) / 2 - capTop));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, which may exceed width * 4.
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t a = row[x * 4 + 3];
      if (a) image.Blend(ox + x, oy + y, color, a / 255.f);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
}

}  // namespace engine::sdl
