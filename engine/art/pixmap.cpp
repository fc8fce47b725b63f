/*
 * Turns signed-distance shapes into anti-aliased pixels of a straight-alpha image. FillShape
 * samples a shape at a pixel's centre, converts the distance to coverage, takes the colour from
 * Paint::At and passes both to Blend, which composites over what is there. The sdf builders return
 * closures holding their parameters by value, so shapes nest freely. The masks scale alpha already
 * painted, so they belong after the fills. Fills and masks keep to the image's current row band,
 * while Draw and MakeShadow work on whole images.
 */
#include "engine/art/pixmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Clamping comes before scaling, so a channel outside 0..1 saturates instead of wrapping in the
// byte: 1.2 gives 255 and 0.5 gives 128.
Rgba8 ToRgba8(Color c) {
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Color FromRgba8(Rgba8 c) {
  return Color::FromRgba8(c.r, c.g, c.b, c.a);
}

// Pixels outside the image are skipped, which lets shapes and drawn images overhang its edges.
void Pixmap::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = mathf::Clamp01(c.a * coverage);
  if (sa <= 0) return;
  Rgba8& d = at(x, y);
  float da = d.a / 255.f;
  float oa = sa + da * (1 - sa);
  // Straight alpha needs the colours weighted by their alphas and divided by the resulting alpha.
  // Over a clear pixel this gives back the source colour, so soft edges do not darken; half-opaque
  // white over opaque black gives 0.5.
  auto mix = [&](float s, uint8_t dv) { return oa > 0 ? (s * sa + dv / 255.f * da * (1 - sa)) / oa : 0.f; };
  d = ToRgba8({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa});
}

void Pixmap::Draw(const Pixmap& src, int ox, int oy) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const Rgba8& s = src.at(x, y);
      // Clear source pixels change nothing; Blend does the clipping, so the offset may be
      // negative.
      if (s.a) Blend(ox + x, oy + y, FromRgba8(s), 1);
    }
}

namespace sdf {

Sdf Circle(Vector2 c, float r) {
  return [=](Vector2 p) { return Vector2::Distance(p, c) - r; };
}

Sdf Ellipse(Vector2 c, Vector2 r) {
  // The scaled-circle distance, corrected by the gradient's length: good enough for an edge band.
  return [=](Vector2 p) {
    float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
    float k = std::sqrt(dx * dx + dy * dy);
    // At the centre the gradient would be 0/0, so the distance to the nearest edge is returned
    // directly.
    if (k < 1e-6f) return -std::min(r.x, r.y);
    float gx = dx / (r.x * k), gy = dy / (r.y * k);
    // With radii 10 and 5, a point 12 to the right has k = 1.2 and gradient 0.1, giving 0.2 / 0.1
    // = 2 pixels outside.
    return (k - 1) / std::sqrt(gx * gx + gy * gy);
  };
}

Sdf RoundedBox(Vector2 c, Vector2 h, float radius) {
  // A radius above half the shorter side is cut to it, which makes a pill.
  radius = std::min({radius, h.x, h.y});
  return [=](Vector2 p) {
    // Distances are taken from a box shrunk by the radius. For half-size 10 and radius 4, the
    // middle of the right edge has qx = 4 and qy = -6, so the result is 4 + 0 - 4 = 0.
    float qx = std::fabs(p.x - c.x) - h.x + radius, qy = std::fabs(p.y - c.y) - h.y + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
  };
}

Sdf Ring(Vector2 c, float r, float t) {
  // The thickness straddles r: radius 10 and thickness 4 cover 8 to 12.
  return [=](Vector2 p) { return std::fabs(Vector2::Distance(p, c) - r) - t / 2; };
}

Sdf Polygon(std::vector<Vector2> v) {
  return [v = std::move(v)](Vector2 p) {
    size_t n = v.size();
    // Fewer than three points enclose nothing; the huge distance leaves such a shape unpainted.
    if (n < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Vector2 e = v[j] - v[i], w = p - v[i];
      float len2 = e.x * e.x + e.y * e.y;
      // Projects the point onto the edge and clamps to its ends; a zero-length edge counts as a
      // single point.
      float t = len2 > 0 ? mathf::Clamp01((w.x * e.x + w.y * e.y) / len2) : 0;
      Vector2 b = w - e * t;
      d = std::min(d, b.x * b.x + b.y * b.y);
      // Even-odd crossing test, so the winding direction does not matter. Comparing with > on both
      // ends counts a shared vertex once and skips horizontal edges, which would divide by zero
      // below.
      if ((v[i].y > p.y) != (v[j].y > p.y) &&
          p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
  };
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
  return [=](Vector2 p) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = ba.x * ba.x + ba.y * ba.y;
    // Equal ends leave t at 0, and the capsule becomes a circle.
    float t = len2 > 0 ? mathf::Clamp01((pa.x * ba.x + pa.y * ba.y) / len2) : 0;
    return (pa - ba * t).magnitude() - r;
  };
}

Sdf Star(Vector2 c, float outer, float inner, int points, float rotationDeg) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between outer and inner, 36 degrees apart for five points. With y down,
    // the -90 puts the first tip at the top.
    float ang = (rotationDeg - 90 + 180.f * i / points) * mathf::kDeg2Rad;
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
  }
  return Polygon(std::move(v));
}

Sdf Union(Sdf a, Sdf b) {
  // Inside is negative, so min joins two shapes, max keeps their overlap, and negating a shape
  // turns it inside out for cutting.
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
Sdf Subtract(Sdf a, Sdf cut) {
  return [=](Vector2 p) { return std::max(a(p), -cut(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}
Sdf Grow(Sdf a, float by) {
  return [=](Vector2 p) { return a(p) - by; };
}

}  // namespace sdf

Color Paint::At(Vector2 p) const {
  switch (kind) {
    case Kind::Solid:
      return a;
    case Kind::Linear: {
      Vector2 d = to - from;
      float len2 = d.x * d.x + d.y * d.y;
      float t = len2 > 0 ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2 : 0;
      // Clamping extends the end colours beyond the gradient, and coincident ends give plain `a`.
      return Color::Lerp(a, b, mathf::Clamp01(t));
    }
    case Kind::Radial: {
      float r = Vector2::Distance(from, to);
      return Color::Lerp(a, b, r > 0 ? mathf::Clamp01(Vector2::Distance(p, from) / r) : 0);
    }
  }
  return a;
}

void FillShape(Pixmap& image, const Sdf& shape, const Paint& paint, float feather) {
  // The floor also keeps the division below away from zero.
  feather = std::max(feather, 0.5f);
  for (int y = image.firstRow(); y < image.endRow(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Vector2 p{x + 0.5f, y + 0.5f};
      float d = shape(p);
      // The soft band is centred on the edge: with feather 1, coverage is 1 at half a pixel
      // inside, 0.5 on the edge and 0 half a pixel outside.
      float coverage = mathf::Clamp01(0.5f - d / feather);
      if (coverage > 0) image.Blend(x, y, paint.At(p), coverage);
    }
}

void MaskLinearFill(Pixmap& image, float amount, bool horizontal, bool fromFarSide) {
  amount = mathf::Clamp01(amount);
  float extent = static_cast<float>(horizontal ? image.width() : image.height()) * amount;
  for (int y = image.firstRow(); y < image.endRow(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // Image rows run top to bottom; a vertical fill grows from the bottom unless it comes from the top.
      float along = horizontal ? (fromFarSide ? image.width() - x - 1.f : static_cast<float>(x))
                               : (fromFarSide ? static_cast<float>(y) : image.height() - y - 1.f);
      // The boundary pixel keeps a fraction: width 10 at amount 0.25 gives extent 2.5, so columns
      // 0 and 1 stay, column 2 keeps half and the rest clear.
      float keep = mathf::Clamp01(extent - along);
      Rgba8& p = image.at(x, y);
      p.a = static_cast<uint8_t>(std::lround(p.a * keep));
    }
}

void MaskRadialFill(Pixmap& image, float amount, Vector2 centre, float startDeg, float arcDeg,
                    bool clockwise) {
  amount = mathf::Clamp01(amount);
  // A full fill returns untouched, since the soft start edge would otherwise leave a faint seam.
  if (amount >= 1) return;
  float cx = centre.x, cy = centre.y;
  float sweep = amount * arcDeg;
  for (int y = image.firstRow(); y < image.endRow(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Angle from "up", growing clockwise on screen.
      float ang = std::atan2(dx, -dy) * mathf::kRad2Deg - startDeg;
      if (!clockwise) ang = -ang;
      // Shifts negative angles up before wrapping: -90 becomes 270.
      ang = std::fmod(ang + 720.f, 360.f);
      float r = std::sqrt(dx * dx + dy * dy);
      // About one pixel of softness at this radius on both edges of the slice.
      float soft = r > 0.5f ? mathf::kRad2Deg / r : 360.f;
      float keep = mathf::Clamp01((sweep - ang) / soft + 0.5f) * mathf::Clamp01(ang / soft + 0.5f);
      // At amount 0 the two soft edges would still let a quarter of the alpha through along the
      // start line.
      if (amount <= 0) keep = 0;
      Rgba8& p = image.at(x, y);
      p.a = static_cast<uint8_t>(std::lround(p.a * keep));
    }
}

namespace {
// A running box average of radius r along `lines` lines of `length` values: line i starts at i * lineStep,
// its values are `step` apart.
void BoxPass(const std::vector<float>& src, std::vector<float>& dst, int lines, int lineStep, int length,
             int step, int r) {
  // The window's sum slides along the line, so the cost per value does not grow with r. `src` and
  // `dst` must differ, because values are read again after their positions have been written.
  for (int i = 0; i < lines; ++i) {
    auto at = [&](int k) { return static_cast<size_t>(i) * lineStep + static_cast<size_t>(k) * step; };
    float sum = 0;
    for (int k = 0; k <= r && k < length; ++k) sum += src[at(k)];
    for (int k = 0; k < length; ++k) {
      // Values past the ends count as zero but the divisor stays the same, so the average fades
      // out towards the borders.
      dst[at(k)] = sum / (2 * r + 1);
      if (k - r >= 0) sum -= src[at(k - r)];
      if (k + r + 1 < length) sum += src[at(k + r + 1)];
    }
  }
}
}  // namespace

Pixmap MakeShadow(const Pixmap& sprite, int radius, Color color) {
  radius = std::max(1, radius);
  // The result is larger than the sprite by the radius on each side, so it lines up when drawn
  // `radius` pixels up and left of it.
  int w = sprite.width() + radius * 2, h = sprite.height() + radius * 2;
  std::vector<float> a(static_cast<size_t>(w) * h, 0.f), tmp(a.size());
  for (int y = 0; y < sprite.height(); ++y)
    for (int x = 0; x < sprite.width(); ++x)
      a[static_cast<size_t>(y + radius) * w + x + radius] = sprite.at(x, y).a / 255.f;
  // Three box passes each way approach a gaussian whose reach is the padding.
  int r = std::max(1, radius / 3);
  // Radius 12 gives r = 4, and three passes spread the alpha 12 pixels. Each pass blurs along rows
  // into `tmp`, then along columns back into `a`, where the result is read.
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(a, tmp, h, w, w, 1, r);
    BoxPass(tmp, a, w, 1, h, w, r);
  }
  Pixmap shadow(w, h);
  Rgba8 c = ToRgba8(color);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      shadow.at(x, y) = {c.r, c.g, c.b,
                         static_cast<uint8_t>(std::lround(c.a * a[static_cast<size_t>(y) * w + x]))};
  return shadow;
}

}  // namespace engine
