// The icons of the game scene's buttons, drawn by recipe in the sea palette.
#include <cmath>
#include <vector>

#include "crossword/game_scene.h"
#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "ui/options_screen.h"

namespace tg {

namespace {
using engine::Paint;
using engine::Pixmap;
using engine::SpriteRequest;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

using Square = engine::IconSquare;

// Draws the house as one shape: roof and body are merged and the door is then cut out, so whatever
// lies behind the icon shows through the doorway.
void Home(Pixmap& img, const SpriteRequest&) {
  Square q(img);
  // Grow pushes the triangle's outline out by 0.03 and rounds its corners, so the eaves reach from
  // about 0.11 to 0.89 rather than from 0.14 to 0.86.
  engine::Sdf roof =
      sdf::Grow(sdf::Polygon({q.At(0.5f, 0.16f), q.At(0.86f, 0.48f), q.At(0.14f, 0.48f)}), q(0.03f));
  engine::Sdf body = sdf::RoundedBox(q.At(0.5f, 0.64f), {q(0.26f), q(0.2f)}, q(0.04f));
  engine::Sdf door = sdf::RoundedBox(q.At(0.5f, 0.74f), {q(0.07f), q(0.12f)}, q(0.03f));
  FillShape(img, sdf::Subtract(sdf::Union(roof, body), door), Paint::Solid(pal::pearl));
}

// Two crossing arrows: the letters change places.
void Shuffle(Pixmap& img, const SpriteRequest&) {
  Square q(img);
  Paint paint = Paint::Solid(pal::pearl);
  float w = q(0.055f);
  auto arrow = [&](Vector2 from, Vector2 to) {
    Vector2 d{to.x - from.x, to.y - from.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The unit direction u and its normal n let one recipe draw both slopes. The two ends must
    // differ, or the length is zero and there is no direction to divide out.
    Vector2 u{d.x / len, d.y / len}, n{-u.y, u.x};
    float head = q(0.16f);
    // The shaft stops at the base of the head, not at the tip; otherwise its round end would blunt
    // the point.
    Vector2 base{to.x - u.x * head, to.y - u.y * head};
    FillShape(img, sdf::Capsule(from, base, w), paint);
    FillShape(img,
              sdf::Grow(sdf::Polygon({to,
                                      {base.x + n.x * head * 0.6f, base.y + n.y * head * 0.6f},
                                      {base.x - n.x * head * 0.6f, base.y - n.y * head * 0.6f}}),
                        q(0.015f)),
              paint);
  };
  arrow(q.At(0.18f, 0.72f), q.At(0.84f, 0.28f));
  arrow(q.At(0.18f, 0.28f), q.At(0.84f, 0.72f));
}

// An open book: the dictionary.
void Book(Pixmap& img, const SpriteRequest&) {
  Square q(img);
  Paint page = Paint::Solid(pal::pearl);
  FillShape(
      img,
      sdf::Grow(sdf::Polygon({q.At(0.12f, 0.24f), q.At(0.47f, 0.3f), q.At(0.47f, 0.8f), q.At(0.12f, 0.74f)}),
                q(0.03f)),
      page);
  FillShape(
      img,
      sdf::Grow(sdf::Polygon({q.At(0.53f, 0.3f), q.At(0.88f, 0.24f), q.At(0.88f, 0.74f), q.At(0.53f, 0.8f)}),
                q(0.03f)),
      page);
  Paint line = Paint::Solid(pal::teal);
  for (int i = 0; i < 3; ++i) {
    // The text lines sit at 0.42, 0.52 and 0.62 and dip by 0.03 towards the spine, following the
    // slant of the pages.
    float v = 0.42f + 0.1f * i;
    FillShape(img, sdf::Capsule(q.At(0.2f, v - 0.02f), q.At(0.4f, v + 0.01f), q(0.018f)), line);
    FillShape(img, sdf::Capsule(q.At(0.6f, v + 0.01f), q.At(0.8f, v - 0.02f), q(0.018f)), line);
  }
}

// A light bulb: the hint panel.
void Bulb(Pixmap& img, const SpriteRequest&) {
  Square q(img);
  Paint glass = Paint::Solid(pal::pearl);
  // The tapering neck starts at 0.52, inside the circle that ends at 0.65, so the union has no gap
  // between them.
  engine::Sdf bulb =
      sdf::Union(sdf::Circle(q.At(0.5f, 0.4f), q(0.25f)),
                 sdf::Polygon({q.At(0.32f, 0.52f), q.At(0.68f, 0.52f), q.At(0.6f, 0.7f), q.At(0.4f, 0.7f)}));
  FillShape(img, bulb, glass);
  for (float v : {0.76f, 0.85f})
    FillShape(img, sdf::Capsule(q.At(0.41f, v), q.At(0.59f, v), q(0.035f)), glass);
}

}  // namespace

void RegisterGameSceneArt() {
  RegisterOptionsArt();  // the settings button's gear
  engine::SpriteArt& art = engine::Art();
  // The four icons are registered together, so finding the first means that a repeat call has
  // nothing left to add.
  if (art.Has("icon-home")) return;
  art.Register("icon-home", Home, false, 1);
  art.Register("icon-shuffle", Shuffle, false, 1);
  art.Register("icon-book", Book, false, 1);
  art.Register("icon-bulb", Bulb, false, 1);
}

}  // namespace tg
