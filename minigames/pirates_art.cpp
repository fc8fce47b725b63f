// The pirate battle's art, drawn by recipe in the sea palette: the ship, the cannon, the cannon ball,
// the waves and the clouds.
#include "minigames/pirates_art.h"

#include <cmath>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"

namespace tg {

namespace {

using engine::Color;
using engine::Rgb;
using engine::FillShape;
using engine::Paint;
using engine::Pixmap;
using engine::SpriteRequest;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

constexpr Color kWood = Rgb(0x7A4A2A);
constexpr Color kWoodDark = Rgb(0x4E2C17);
constexpr Color kWoodLight = Rgb(0xA06A3E);
constexpr Color kIron = Rgb(0x2B3442);
constexpr Color kIronLight = Rgb(0x5A6A80);

// u, v: 0..1 of the image from its top-left.
struct Box {
  float w, h;
  explicit Box(const Pixmap& img) : w(static_cast<float>(img.width())), h(static_cast<float>(img.height())) {}
  Vector2 P(float u, float v) const { return {u * w, v * h}; }
  float S(float k) const { return k * std::min(w, h); }
};

// The ship seen from the side, bow to the left (toward the cannon): hull with a gold band and gun ports,
// two masts with patched sails, the black flag with a skull.
void Ship(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  // Masts.
  FillShape(img, sdf::RoundedBox(b.P(0.42f, 0.38f), {b.w * 0.014f, b.h * 0.34f}, b.S(0.01f)),
            Paint::Solid(kWoodDark));
  FillShape(img, sdf::RoundedBox(b.P(0.68f, 0.44f), {b.w * 0.012f, b.h * 0.28f}, b.S(0.01f)),
            Paint::Solid(kWoodDark));
  // Sails: bellied quads, light at the top.
  auto sail = [&](float cx, float top, float bottom, float half) {
    Vector2 a = b.P(cx - half, top), c = b.P(cx + half, top), d = b.P(cx + half * 1.1f, bottom),
            e = b.P(cx - half * 1.1f, bottom);
    auto shape = sdf::Union(sdf::Polygon({a, c, d, e}),
                            sdf::Ellipse(b.P(cx, bottom), {b.w * half * 1.08f, b.h * 0.035f}));
    FillShape(img, shape, Paint::Linear(pal::sandLight, pal::sand, b.P(cx, top), b.P(cx, bottom)));
    FillShape(img, sdf::Capsule(b.P(cx - half * 1.15f, top), b.P(cx + half * 1.15f, top), b.S(0.012f)),
              Paint::Solid(kWoodDark));
  };
  sail(0.42f, 0.12f, 0.34f, 0.15f);
  sail(0.42f, 0.38f, 0.6f, 0.19f);
  sail(0.68f, 0.22f, 0.42f, 0.13f);
  sail(0.68f, 0.46f, 0.62f, 0.16f);
  // Skull on the big sail.
  FillShape(img, sdf::Circle(b.P(0.42f, 0.47f), b.S(0.05f)), Paint::Solid(pal::ink));
  FillShape(img, sdf::RoundedBox(b.P(0.42f, 0.52f), {b.S(0.03f), b.S(0.02f)}, b.S(0.008f)),
            Paint::Solid(pal::ink));
  FillShape(img, sdf::Circle(b.P(0.405f, 0.465f), b.S(0.013f)), Paint::Solid(pal::sandLight));
  FillShape(img, sdf::Circle(b.P(0.435f, 0.465f), b.S(0.013f)), Paint::Solid(pal::sandLight));
  // Flag.
  FillShape(img,
            sdf::Polygon(
                {b.P(0.43f, 0.03f), b.P(0.6f, 0.05f), b.P(0.56f, 0.08f), b.P(0.6f, 0.11f), b.P(0.43f, 0.1f)}),
            Paint::Solid(pal::ink));
  FillShape(img, sdf::Circle(b.P(0.5f, 0.065f), b.S(0.018f)), Paint::Solid(pal::pearl));
  // Hull: a curved deck line, stern castle on the right.
  std::vector<Vector2> hull{b.P(0.02f, 0.62f), b.P(0.12f, 0.66f), b.P(0.8f, 0.64f),
                            b.P(0.84f, 0.56f), b.P(0.98f, 0.55f), b.P(0.96f, 0.72f),
                            b.P(0.86f, 0.92f), b.P(0.2f, 0.94f),  b.P(0.1f, 0.8f)};
  FillShape(img, sdf::Polygon(hull), Paint::Linear(kWoodLight, kWoodDark, b.P(0.5f, 0.6f), b.P(0.5f, 0.95f)));
  // Planks and the gold band.
  for (float v : {0.76f, 0.84f})
    FillShape(img, sdf::Capsule(b.P(0.14f, v), b.P(0.92f, v - 0.02f), b.S(0.004f)),
              Paint::Solid(pal::Alpha(kWoodDark, 0.7f)));
  FillShape(img, sdf::Capsule(b.P(0.06f, 0.665f), b.P(0.95f, 0.655f), b.S(0.014f)), Paint::Solid(pal::gold));
  // Gun ports.
  for (float u : {0.26f, 0.4f, 0.54f, 0.68f}) {
    FillShape(img, sdf::RoundedBox(b.P(u, 0.73f), {b.S(0.032f), b.S(0.026f)}, b.S(0.008f)),
              Paint::Solid(pal::ink));
    FillShape(img, sdf::Ring(b.P(u, 0.73f), b.S(0.03f), b.S(0.006f)), Paint::Solid(pal::goldDeep));
  }
  // Stern windows and lantern.
  FillShape(img, sdf::RoundedBox(b.P(0.9f, 0.61f), {b.S(0.04f), b.S(0.02f)}, b.S(0.006f)),
            Paint::Solid(pal::goldLight));
  FillShape(img, sdf::Circle(b.P(0.97f, 0.5f), b.S(0.02f)), Paint::Solid(pal::goldLight));
  // Bowsprit.
  FillShape(img, sdf::Capsule(b.P(0.04f, 0.62f), b.P(0.0f, 0.5f), b.S(0.01f)), Paint::Solid(kWoodDark));
}

// The cannon on its carriage, barrel up and to the right.
void Cannon(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  // Carriage.
  FillShape(img, sdf::Polygon({b.P(0.12f, 0.62f), b.P(0.62f, 0.56f), b.P(0.7f, 0.8f), b.P(0.1f, 0.84f)}),
            Paint::Linear(kWoodLight, kWood, b.P(0.4f, 0.56f), b.P(0.4f, 0.84f)));
  // Barrel, turned 20 degrees up.
  const Vector2 breech = b.P(0.26f, 0.56f), muzzle = b.P(0.92f, 0.3f);
  FillShape(img, sdf::Capsule(breech, muzzle, b.S(0.13f)),
            Paint::Linear(kIronLight, kIron, b.P(0.5f, 0.25f), b.P(0.5f, 0.7f)));
  FillShape(img, sdf::Circle(breech, b.S(0.16f)), Paint::Solid(kIron));
  for (float t : {0.35f, 0.7f, 0.97f}) {
    const Vector2 c{breech.x + (muzzle.x - breech.x) * t, breech.y + (muzzle.y - breech.y) * t};
    FillShape(img, sdf::Circle(c, b.S(0.145f)), Paint::Solid(pal::Alpha(pal::goldDeep, 0.9f)));
    FillShape(img, sdf::Circle(c, b.S(0.12f)),
              Paint::Linear(kIronLight, kIron, {c.x, c.y - b.S(0.12f)}, {c.x, c.y + b.S(0.12f)}));
  }
  FillShape(img, sdf::Circle(muzzle, b.S(0.07f)), Paint::Solid(pal::ink));
  // Wheels.
  for (float u : {0.22f, 0.56f}) {
    FillShape(img, sdf::Circle(b.P(u, 0.84f), b.S(0.14f)), Paint::Solid(kWoodDark));
    FillShape(img, sdf::Ring(b.P(u, 0.84f), b.S(0.1f), b.S(0.025f)), Paint::Solid(kWoodLight));
    FillShape(img, sdf::Circle(b.P(u, 0.84f), b.S(0.035f)), Paint::Solid(pal::gold));
  }
}

// A black ball with a lit fuse.
void Bomb(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  FillShape(img, sdf::Circle(b.P(0.46f, 0.58f), b.S(0.36f)),
            Paint::Radial(kIronLight, pal::ink, b.P(0.36f, 0.46f), b.S(0.42f)));
  FillShape(img, sdf::RoundedBox(b.P(0.66f, 0.22f), {b.S(0.07f), b.S(0.06f)}, b.S(0.02f)),
            Paint::Solid(kIron));
  FillShape(img, sdf::Capsule(b.P(0.7f, 0.18f), b.P(0.82f, 0.08f), b.S(0.02f)), Paint::Solid(pal::sandDark));
  FillShape(img, sdf::Star(b.P(0.84f, 0.07f), b.S(0.1f), b.S(0.04f), 6), Paint::Solid(pal::goldLight));
  FillShape(img, sdf::Circle(b.P(0.33f, 0.45f), b.S(0.07f)), Paint::Solid(pal::Alpha(pal::pearl, 0.35f)));
}

// A band of rolling waves: crests on top, the water below them.
void Waves(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  const int crests = 7;
  auto water = sdf::RoundedBox(b.P(0.5f, 0.7f), {b.w * 0.6f, b.h * 0.42f}, 0);
  for (int i = 0; i <= crests; ++i)
    water = sdf::Union(water, sdf::Circle(b.P((i + 0.5f) / crests, 0.42f), b.w / crests * 0.62f));
  FillShape(img, water, Paint::Linear(Rgb(0x2AA5A8), pal::deepTeal, b.P(0.5f, 0.2f), b.P(0.5f, 1)));
  for (int i = 0; i <= crests; ++i)
    FillShape(img, sdf::Ring(b.P((i + 0.5f) / crests, 0.42f), b.w / crests * 0.58f, b.S(0.03f)),
              Paint::Solid(pal::Alpha(pal::seafoam, 0.45f)));
}

void Cloud(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  auto shape = sdf::Union(
      sdf::Ellipse(b.P(0.5f, 0.65f), {b.w * 0.46f, b.h * 0.3f}),
      sdf::Union(sdf::Circle(b.P(0.38f, 0.45f), b.h * 0.3f), sdf::Circle(b.P(0.62f, 0.4f), b.h * 0.36f)));
  FillShape(img, shape,
            Paint::Linear(pal::pearl, pal::Alpha(pal::seafoam, 0.8f), b.P(0.5f, 0.1f), b.P(0.5f, 1)), 2);
}

// A soft puff: smoke and the body of an explosion (tinted by the image colour).
void Puff(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  FillShape(img, sdf::Circle(b.P(0.5f, 0.5f), b.S(0.36f)),
            Paint::Radial(Color::white(), pal::Alpha(Color::white(), 0.35f), b.P(0.5f, 0.5f), b.S(0.42f)),
            b.S(0.1f));
}

}  // namespace

// The ship's outline in 0..1 of its rect from the bottom-left: the hull and the sails, for the hit points.
std::vector<engine::Vector2> ShipOutline() {
  // The hull and the sails' area of Ship() (v measured from the top there).
  const float pts[][2] = {{0.02f, 0.62f}, {0.22f, 0.6f},  {0.24f, 0.14f}, {0.6f, 0.12f},
                          {0.84f, 0.22f}, {0.86f, 0.56f}, {0.98f, 0.55f}, {0.96f, 0.72f},
                          {0.86f, 0.92f}, {0.2f, 0.94f},  {0.1f, 0.8f}};
  std::vector<engine::Vector2> out;
  for (const auto& p : pts) out.push_back({p[0], 1 - p[1]});
  return out;
}

void RegisterPirateArt() {
  engine::SpriteArt& art = engine::Art();
  if (art.Has("pirates-ship")) return;
  art.Register("pirates-ship", Ship, true, 560.f / 520);
  art.Register("pirates-cannon", Cannon, true, 300.f / 220);
  art.Register("pirates-bomb", Bomb, true, 1);
  art.Register("pirates-waves", Waves, false);
  art.Register("pirates-cloud", Cloud, false, 2);
  art.Register("pirates-puff", Puff, false, 1);
}

}  // namespace tg
