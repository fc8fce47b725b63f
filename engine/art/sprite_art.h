// Sprites drawn by recipe: a sprite id names a recipe that paints the sprite at the pixel size it is shown.
//
// An id is "name" or "name:argument" ("glyph:Ж", "rounded:0.5", "gradient:#1B8A8F:#061224"); a recipe
// registered under the full id wins over one registered under the name. Shapes meant to be tinted are
// painted white (the Image colour multiplies them); game shapes carry their own palette colours.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/art/pixmap.h"
#include "engine/core/engine.h"

namespace engine {

struct SpriteRequest {
  std::string id;
  std::string argument;  // the part after the first ':'
  int width = 0;
  int height = 0;
};

// Paints text into a box of the image (the desktop backend installs one; without it glyphs stay empty).
using GlyphPainter =
    std::function<void(Pixmap& image, std::string_view utf8, Rect box, Color color, bool bold)>;

class SpriteArt {
 public:
  using Recipe = std::function<void(Pixmap& image, const SpriteRequest& request)>;
  struct Entry {
    Recipe paint;
    bool shadow = false;  // the renderer lays a soft drop shadow under it
    float aspect = 0;     // width / height the shape is drawn for; 0: any
  };

  explicit SpriteArt(Engine& engine);

  void Register(const std::string& id, Recipe paint, bool shadow = false, float aspect = 0);
  bool Has(std::string_view spriteId) const { return Find(spriteId) != nullptr; }
  const Entry* Find(std::string_view spriteId) const;

  // The sprite at this pixel size; an empty image for an unknown id or an empty size.
  Pixmap Paint(std::string_view spriteId, int width, int height) const;
  // Paints rows [first, end) of the sprite into `image` (of the sprite's size), leaving the other rows as
  // they were; false for an unknown id. `scratch` is working space kept between bands.
  bool PaintRows(std::string_view spriteId, Pixmap& image, Pixmap& scratch, int first, int end) const;

  void SetGlyphPainter(GlyphPainter painter) { glyphs_ = std::move(painter); }
  const GlyphPainter& glyphPainter() const { return glyphs_; }

 private:
  void RegisterBuiltIns();
  std::map<std::string, Entry, std::less<>> recipes_;
  GlyphPainter glyphs_;
};

// A sprite painted a band of rows at a time, so that one costly painting can be spread over frames.
class SpritePaintJob {
 public:
  SpritePaintJob(std::string spriteId, int width, int height);
  // Paints the next `rows` rows (at least one) with the current context's recipes.
  void PaintRows(int rows);
  bool done() const { return nextRow_ >= image_.height(); }
  int height() const { return image_.height(); }
  // The finished painting (an empty image for an unknown id); the job is spent.
  Pixmap Take() { return std::move(image_); }

 private:
  std::string id_;
  Pixmap image_;
  Pixmap scratch_;
  int nextRow_ = 0;
};

// The current context's sprite recipes.
SpriteArt& Art();

}  // namespace engine
