// Draws the UI tree through an SDL renderer, back to front in the UI layer's draw order.
//
// Images are painted by their sprite recipe at the pixel size they cover on screen, then kept as textures;
// text runs are rendered once per (text, pixel size, face) in white and tinted when drawn. Both caches let go
// of what has not been drawn for a while. Installs its font measurer into the UI layer for its lifetime, so
// layout, wrapping and best fit measure what the screen shows.
#pragma once

#include <set>
#include <string>

#include "engine/sdl/texture_cache.h"
#include "engine/ui/text_measurer.h"

struct SDL_Renderer;

namespace engine {
struct UiDrawItem;
}

namespace engine::sdl {

class FontLibrary;

// Canvas units to font pixels with SDL_ttf's metrics.
class FontMeasurer final : public TextMeasurer {
 public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  float Width(std::string_view utf8, float fontSize, bool bold) const override;
  float LineHeight(float fontSize) const override;

 private:
  FontLibrary& fonts_;
};

class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // The engine's Screen follows the output size.
  void SetScreenSize(int width, int height);
  // Clears to the abyss colour and draws every visible graphic.
  void Draw(int height);

  TextureCache& spriteCache() { return sprites_; }
  TextureCache& textCache() { return texts_; }

 private:
  void DrawImage(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  void ApplyClip(const UiDrawItem& item);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  FontMeasurer measurer_;
  bool measurerInstalled_ = false;
  TextureCache sprites_;
  TextureCache texts_;
  int draws_ = 0;
  int height_ = 0;
  std::set<std::string> warned_;
};

}  // namespace engine::sdl
