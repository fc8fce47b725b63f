// A straight-alpha RGBA image in memory (rows top to bottom) and the anti-aliased drawing that the sprite
// recipes are made of: signed-distance shapes filled with a solid colour or a gradient, composited "over".
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(Color c);
Color FromRgba8(Rgba8 c);

class Pixmap {
 public:
  Pixmap() = default;
  Pixmap(int width, int height) : width_(width), height_(height), pixels_(Size(width, height)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  Rgba8& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba8* data() const { return pixels_.data(); }
  Rgba8* data() { return pixels_.data(); }

  // Composites `c` over the pixel with `coverage` (0..1).
  void Blend(int x, int y, Color c, float coverage);
  void Fill(Rgba8 c) { std::fill(pixels_.begin(), pixels_.end(), c); }
  // Draws `src` over this image with its top-left at (x, y).
  void Draw(const Pixmap& src, int x, int y);

  // The rows the shape fills and masks touch: [firstRow, endRow). Painting a recipe once per band of
  // rows, each band into a cleared image, gives the pixels of one painting whole (each pixel depends only
  // on the fills at that pixel), so a large sprite can be painted a band at a time.
  void SetRows(int first, int end) {
    firstRow_ = first < 0 ? 0 : first;
    endRow_ = end;
  }
  int firstRow() const { return firstRow_ < height_ ? firstRow_ : height_; }
  int endRow() const { return endRow_ < 0 || endRow_ > height_ ? height_ : endRow_; }

 private:
  static size_t Size(int w, int h) { return w > 0 && h > 0 ? static_cast<size_t>(w) * h : 0; }
  int width_ = 0, height_ = 0;
  int firstRow_ = 0, endRow_ = -1;  // every row
  std::vector<Rgba8> pixels_;
};

// Distance in pixels from a point to a shape's edge: negative inside.
using Sdf = std::function<float(Vector2)>;

namespace sdf {
Sdf Circle(Vector2 centre, float radius);
Sdf Ellipse(Vector2 centre, Vector2 radii);
Sdf RoundedBox(Vector2 centre, Vector2 halfSize, float radius);
Sdf Ring(Vector2 centre, float radius, float thickness);
// A closed polygon, points in order.
Sdf Polygon(std::vector<Vector2> points);
// A thick line with round ends.
Sdf Capsule(Vector2 a, Vector2 b, float radius);
Sdf Star(Vector2 centre, float outer, float inner, int points, float rotationDeg = 0);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float by);
}  // namespace sdf

// How a filled shape is coloured: a solid colour, a linear gradient along from->to, or a radial one.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Color a = Color::white();
  Color b = Color::white();
  Vector2 from, to;  // Linear: the ends; Radial: the centre and a point on the outer circle
  static Paint Solid(Color c) { return {Kind::Solid, c, c, {}, {}}; }
  static Paint Linear(Color a, Color b, Vector2 from, Vector2 to) { return {Kind::Linear, a, b, from, to}; }
  static Paint Radial(Color a, Color b, Vector2 centre, float radius) {
    return {Kind::Radial, a, b, centre, {centre.x + radius, centre.y}};
  }
  Color At(Vector2 p) const;
};

// Icon space: the centred square of an image, 0..1 from its top-left corner, so an icon keeps its shape in
// any rect.
struct IconSquare {
  float s;
  Vector2 origin;
  explicit IconSquare(const Pixmap& img) {
    float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    s = w < h ? w : h;
    origin = {(w - s) / 2, (h - s) / 2};
  }
  Vector2 At(float u, float v) const { return {origin.x + u * s, origin.y + v * s}; }
  float operator()(float k) const { return k * s; }
};

// Fills the shape; `feather` widens the anti-aliased edge (1 = one pixel, larger = a soft glow).
void FillShape(Pixmap& image, const Sdf& shape, const Paint& paint, float feather = 1);

// Keeps the part of the image that a fill amount (0..1) shows: a strip from one side, or a slice of an
// `arcDeg` wide fan around `centre` (pixels), swept from `startDeg` (0 = up, 90 = right on screen)
// clockwise or not, with a soft edge along the sweep.
void MaskLinearFill(Pixmap& image, float amount, bool horizontal, bool fromFarSide);
void MaskRadialFill(Pixmap& image, float amount, Vector2 centre, float startDeg, float arcDeg,
                    bool clockwise);

// A blurred, darkened copy of the image's alpha, `radius` pixels wider on every side.
Pixmap MakeShadow(const Pixmap& sprite, int radius, Color color);

}  // namespace engine
