// The level map's art, drawn by recipe in the sea palette: the level buttons of each state and the sea
// floor's decorations.
#include <algorithm>
#include <cmath>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "meta/map_scene.h"

namespace tg {

namespace {
using engine::Color;
using engine::Paint;
using engine::Pixmap;
using engine::SpriteRequest;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

// Shape space: 0..1 of the image's width and height from its top-left corner.
struct Box {
  float w, h;
  explicit Box(const Pixmap& img) : w(static_cast<float>(img.width())), h(static_cast<float>(img.height())) {}
  Vector2 At(float u, float v) const { return {u * w, v * h}; }
  // Lengths scale by the shorter side, so a circle stays round and fits the picture when the image
  // is not square: on 130 by 330, S(0.5) is 65.
  float S(float k) const { return k * std::min(w, h); }
};

// A round pebble-like level stone: rim, face with a soft light from above, and a small shine.
void Stone(Pixmap& img, Color rim, Color light, Color dark) {
  // Layers go from back to front, so their order matters: the face (0.39) covers the middle of the
  // rim disc (0.47) and leaves a band of 0.08, which is 8 pixels on a 100 pixel image.
  Box b(img);
  Vector2 c = b.At(0.5f, 0.5f);
  FillShape(img, sdf::Circle(c, b.S(0.47f)), Paint::Solid(rim));
  FillShape(img, sdf::Circle(c, b.S(0.39f)), Paint::Radial(light, dark, b.At(0.42f, 0.34f), b.S(0.5f)));
  FillShape(img, sdf::Ellipse(b.At(0.38f, 0.27f), {b.S(0.13f), b.S(0.07f)}),
            Paint::Solid(pal::Alpha(pal::pearl, 0.45f)), 2);
}

void LevelPassed(Pixmap& img, const SpriteRequest&) {
  Stone(img, pal::teal, pal::Alpha(pal::seafoam, 1), Color::FromRgba8(0x4F, 0xB8, 0xAE));
  Box b(img);
  // The star sits on the lower rim, which spans 0.89 to 0.97 of a square image; painted before the
  // stone it would be mostly covered.
  FillShape(img, sdf::Star(b.At(0.5f, 0.9f), b.S(0.11f), b.S(0.05f), 5), Paint::Solid(pal::gold));
}

void LevelCurrent(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  // The halo goes first and reaches 0.5, while the stone over it ends at 0.47, so just a thin
  // outer ring of it shows.
  FillShape(img, sdf::Circle(b.At(0.5f, 0.5f), b.S(0.5f)), Paint::Solid(pal::Alpha(pal::goldLight, 0.35f)),
            6);
  Stone(img, pal::coral, pal::goldLight, pal::gold);
}

void LevelClosed(Pixmap& img, const SpriteRequest&) {
  Stone(img, Color::FromRgba8(0x5E, 0x7A, 0x94), Color::FromRgba8(0xC9, 0xD6, 0xE0),
        Color::FromRgba8(0x93, 0xA9, 0xBC));
}

// Three fronds that sway, dark at the root.
void Seaweed(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  const float fronds[][3] = {{0.5f, 0.02f, 0.11f}, {0.3f, 0.22f, 0.08f}, {0.7f, 0.3f, 0.08f}};
  for (const auto& f : fronds) {
    Vector2 prev = b.At(f[0], 1);
    for (int i = 1; i <= 8; ++i) {
      // Climbs from the root at v = 1 to the tip in eight steps: for the middle frond, whose tip
      // is at 0.02, step 4 stands at 0.51.
      float v = 1 - (1 - f[1]) * static_cast<float>(i) / 8;
      // The root's u also sets the phase of the sine, so the fronds do not bend in step.
      Vector2 next = b.At(f[0] + 0.12f * std::sin(static_cast<float>(i) * 1.1f + f[0] * 6), v);
      // The thickness factor falls from 1.02 at the first segment to 0.46 at the last. The
      // gradient spans the whole image, so neighbouring segments share one colour at their joint.
      FillShape(
          img, sdf::Capsule(prev, next, b.w * f[2] * (1.1f - 0.08f * static_cast<float>(i))),
          Paint::Linear(pal::deepTeal, Color::FromRgba8(0x3F, 0xB5, 0x8C), b.At(0.5f, 1), b.At(0.5f, 0)));
      prev = next;
    }
  }
}

// A branching coral, in coral pink with lighter tips.
void Coral(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  Paint paint = Paint::Linear(pal::coralDeep, pal::shellPink, b.At(0.5f, 1), b.At(0.5f, 0.1f));
  // Rows hold start u, v and end u, v. Each branch after the first begins on the trunk or at the
  // end of an earlier row, so moving an end detaches the rows that start there.
  const float branches[][4] = {{0.5f, 1, 0.5f, 0.45f},      {0.5f, 0.62f, 0.25f, 0.3f},
                               {0.5f, 0.55f, 0.76f, 0.22f}, {0.25f, 0.3f, 0.14f, 0.1f},
                               {0.25f, 0.3f, 0.36f, 0.08f}, {0.76f, 0.22f, 0.88f, 0.06f},
                               {0.5f, 0.45f, 0.55f, 0.12f}};
  for (const auto& br : branches)
    FillShape(img, sdf::Capsule(b.At(br[0], br[1]), b.At(br[2], br[3]), b.S(0.055f)), paint);
  // The knobs are a little wider (0.06) than the branches (0.055) but share their paint: a tip is
  // lighter because it stands higher in the gradient.
  for (const auto& br : branches) FillShape(img, sdf::Circle(b.At(br[2], br[3]), b.S(0.06f)), paint);
}

// A pair of rounded rocks on the sand.
void Rock(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  // The shadow comes first so that both rocks cover it. Widths and heights scale apart, so the
  // group stretches with the image.
  FillShape(img, sdf::Ellipse(b.At(0.5f, 0.9f), {b.w * 0.48f, b.h * 0.1f}),
            Paint::Solid(pal::Alpha(pal::abyss, 0.3f)), 3);
  FillShape(img, sdf::Ellipse(b.At(0.38f, 0.58f), {b.w * 0.32f, b.h * 0.38f}),
            Paint::Radial(Color::FromRgba8(0x6B, 0x7F, 0x95), pal::navy, b.At(0.3f, 0.35f), b.S(0.8f)));
  FillShape(img, sdf::Ellipse(b.At(0.72f, 0.7f), {b.w * 0.22f, b.h * 0.26f}),
            Paint::Radial(Color::FromRgba8(0x7C, 0x8F, 0xA3), pal::navy, b.At(0.66f, 0.55f), b.S(0.6f)));
}

// Bubbles rising in a column.
void Bubbles(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  const float bubbles[][3] = {
      {0.5f, 0.88f, 0.2f}, {0.32f, 0.62f, 0.15f}, {0.6f, 0.4f, 0.24f}, {0.4f, 0.14f, 0.12f}};
  for (const auto& u : bubbles) {
    Vector2 c = b.At(u[0], u[1]);
    FillShape(img, sdf::Ring(c, b.w * u[2], b.w * 0.03f), Paint::Solid(pal::Alpha(pal::pearl, 0.55f)));
    // The glint sits up and left of the centre by 0.35 of the radius: for the 0.2 bubble on an
    // image 120 wide, 8.4 of 24 pixels.
    FillShape(img, sdf::Circle({c.x - b.w * u[2] * 0.35f, c.y - b.w * u[2] * 0.35f}, b.w * u[2] * 0.18f),
              Paint::Solid(pal::Alpha(pal::pearl, 0.7f)));
  }
}

// The light falling from the surface: a soft glow, brightest at the top.
void Light(Pixmap& img, const SpriteRequest&) {
  Box b(img);
  FillShape(
      img, sdf::Ellipse(b.At(0.5f, 0.1f), {b.w * 0.5f, b.h * 0.6f}),
      Paint::Radial(pal::Alpha(pal::seafoam, 0.22f), pal::Alpha(pal::seafoam, 0), b.At(0.5f, 0.05f), b.h),
      b.S(0.2f));
}

}  // namespace

void RegisterMapArt() {
  engine::SpriteArt& art = engine::Art();
  // The first name stands for the whole set, which is registered together, so a repeated call
  // changes nothing.
  if (art.Has("map-level-passed")) return;
  art.Register("map-level-passed", LevelPassed, true, 1);
  art.Register("map-level-current", LevelCurrent, true, 1);
  art.Register("map-level-closed", LevelClosed, true, 1);
  art.Register("map-seaweed", Seaweed, false, 130.f / 330);
  art.Register("map-coral", Coral, true, 1);
  art.Register("map-rock", Rock, false, 260.f / 160);
  art.Register("map-bubbles", Bubbles, false, 120.f / 220);
  art.Register("map-light", Light);
}

}  // namespace tg
