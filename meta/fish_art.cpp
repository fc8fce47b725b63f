/*
 * Paints the fish and the tank's scenery from shapes and builds the skeletons that move the fish.
 * The bones name their pictures as "aquarium:kind.part"; RegisterFishArt ties that prefix to
 * PaintPart, which reads the rest of the name and calls the matching painter. The painters work in
 * fractions of the image, so a part can be drawn at different sizes. Positions in the painters and
 * in the bones depend on each other, so a joint moved in one has to be moved in the other. The
 * skeletons are built once and shared by pointer.
 */
#include "meta/fish_art.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "ui/skeleton_animation_state.h"

namespace tg {

namespace {

using engine::Color;
using engine::Rgb;
using engine::FillShape;
using engine::Paint;
using engine::Pixmap;
using engine::Sdf;
using engine::Vector2;
using T = AquariumUnitType;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

// The colours of a kind: its body from back to belly, its fins, and the marks of its pattern.
struct Look {
  Color back, belly, fin, mark;
};

// The kinds are listed without a default label, and `none` leaves the switch for the coral colours
// at the end. A fin colour may carry its own alpha, which Tail and SeaHorseFin use.
Look LookOf(T type) {
  switch (type) {
    case T::goldFish:
      return {Rgb(0xF07A1A), Rgb(0xFFD36B), Rgb(0xF59A3A, 0.85f), pal::goldDeep};
    case T::blueYellowFish:
      return {Rgb(0x2C5FD4), Rgb(0x5C9BF0), Rgb(0xFFD23A), Rgb(0xFFD23A)};
    case T::blueFish:
      return {Rgb(0x1E4FC2), Rgb(0x4B8EF0), Rgb(0xFFCC2E), Rgb(0x0D1633)};
    case T::yellowFish:
      return {Rgb(0xF6C21C), Rgb(0xFFEC7A), Rgb(0xF2B51A), pal::pearl};
    case T::seaHorse:
      return {Rgb(0xF08A24), Rgb(0xFFD05A), Rgb(0xFFE9A8, 0.8f), Rgb(0xC45E12)};
    case T::roundFish:
      return {Rgb(0xB8923E), Rgb(0xF4E6C0), Rgb(0xC9A456), Rgb(0x5A4320)};
    case T::herbFish:
      return {Rgb(0x2E8A4E), Rgb(0x9ADB7C), Rgb(0x5DBB5E, 0.9f), Rgb(0x1C5E33)};
    case T::clownFish:
      return {Rgb(0xF25C12), Rgb(0xFF9A3C), Rgb(0xF56A1E), pal::pearl};
    case T::turtle:
      return {Rgb(0x3E8E4A), Rgb(0xB9D77A), Rgb(0x7DB75A), Rgb(0x24592E)};
    case T::none:
      break;
  }
  return {pal::coral, pal::gold, pal::coralDeep, pal::pearl};
}

// Maps fractions of the image to pixels, with v growing downwards. In an image of 200 by 100,
// P(0.5, 0.25) is the point (100, 25) and S() is 100. Radii taken from S() keep a shape in
// proportion to the shorter side.
struct Box {
  float w, h;
  explicit Box(const Pixmap& img) : w(static_cast<float>(img.width())), h(static_cast<float>(img.height())) {}
  Vector2 P(float u, float v) const { return {u * w, v * h}; }
  float S() const { return std::min(w, h); }
};

void Eye(Pixmap& img, Vector2 c, float r) {
  FillShape(img, sdf::Circle(c, r), Paint::Solid(pal::pearl));
  // The pupil sits 0.2 r to the right, as the fish face right, and reaches 0.2 + 0.62 = 0.82 r,
  // inside the white. The highlight goes on last or the pupil would cover it.
  FillShape(img, sdf::Circle({c.x + r * 0.2f, c.y}, r * 0.62f), Paint::Solid(pal::ink));
  FillShape(img, sdf::Circle({c.x + r * 0.35f, c.y - r * 0.28f}, r * 0.22f), Paint::Solid(pal::pearl));
}

// Gives the outline as a shape and paints nothing: Body fills it once and then uses it again to
// clip the pattern. The default case serves the goldFish, the blueYellowFish and the clownFish.
Sdf BodyShape(T type, const Box& b) {
  switch (type) {
    case T::yellowFish:  // a tall disc with a pointed snout
      return sdf::Union(sdf::Ellipse(b.P(0.45f, 0.5f), {0.42f * b.w, 0.47f * b.h}),
                        sdf::Grow(sdf::Polygon({b.P(0.7f, 0.3f), b.P(0.98f, 0.5f), b.P(0.7f, 0.62f)}), 2));
    case T::roundFish: {
      // The star's inner radius, 0.4, lies under the ball's 0.44, so just the tips of its 14
      // points show as spikes.
      Sdf ball = sdf::Circle(b.P(0.5f, 0.5f), 0.44f * b.S());
      return sdf::Union(ball, sdf::Grow(sdf::Star(b.P(0.5f, 0.5f), 0.5f * b.S(), 0.4f * b.S(), 14), 1));
    }
    case T::herbFish:  // long, with leafy lobes on back and belly
      return sdf::Union(sdf::Ellipse(b.P(0.5f, 0.5f), {0.48f * b.w, 0.3f * b.h}),
                        sdf::Union(sdf::Ellipse(b.P(0.38f, 0.2f), {0.2f * b.w, 0.14f * b.h}),
                                   sdf::Ellipse(b.P(0.42f, 0.82f), {0.16f * b.w, 0.12f * b.h})));
    case T::blueFish:
      return sdf::Union(sdf::Ellipse(b.P(0.5f, 0.5f), {0.47f * b.w, 0.4f * b.h}),
                        sdf::Grow(sdf::Polygon({b.P(0.2f, 0.2f), b.P(0.45f, 0.04f), b.P(0.7f, 0.2f)}), 2));
    default:
      return sdf::Union(sdf::Ellipse(b.P(0.5f, 0.52f), {0.47f * b.w, 0.38f * b.h}),
                        sdf::Grow(sdf::Polygon({b.P(0.28f, 0.22f), b.P(0.46f, 0.03f), b.P(0.62f, 0.2f)}), 2));
  }
}

void Body(Pixmap& img, T type) {
  Box b(img);
  const Look look = LookOf(type);
  Sdf body = BodyShape(type, b);
  FillShape(img, body, Paint::Linear(look.back, look.belly, b.P(0, 0.1f), b.P(0, 0.9f)));
  // Clipping to the body lets the marks below run past its edge, such as the polygon down to v 1.1
  // and the bands of full height. Marks cover one another in the order they are called.
  auto Mark = [&](const Sdf& s, Color c) { FillShape(img, sdf::Intersect(body, s), Paint::Solid(c)); };
  switch (type) {
    case T::goldFish:
      // Odd columns are shifted down by 0.08, half the row step of 0.16, which staggers the rings
      // like scales.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
          Mark(sdf::Ring(b.P(0.22f + 0.13f * i, 0.36f + 0.16f * j + 0.08f * (i % 2)), 0.06f * b.w,
                         0.012f * b.w),
               pal::Alpha(look.mark, 0.35f));
      break;
    case T::blueYellowFish:  // a yellow rear and belly behind a slanted line
      Mark(sdf::Polygon({b.P(0, 0.3f), b.P(0.45f, 0.45f), b.P(0.7f, 1.1f), b.P(0, 1.1f)}), look.mark);
      break;
    case T::blueFish:  // the dark palette band
      Mark(sdf::Capsule(b.P(0.18f, 0.42f), b.P(0.62f, 0.28f), 0.07f * b.h), look.mark);
      Mark(sdf::Ring(b.P(0.3f, 0.55f), 0.16f * b.w, 0.05f * b.h), look.mark);
      Mark(sdf::Ellipse(b.P(0.08f, 0.5f), {0.06f * b.w, 0.2f * b.h}), Rgb(0xFFCC2E));
      break;
    case T::yellowFish:
      Mark(sdf::Ellipse(b.P(0.12f, 0.5f), {0.035f * b.w, 0.1f * b.h}), look.mark);
      break;
    case T::roundFish:
      // The integer division makes two rows: spots 0 to 3 in the upper one, 4 to 6 in the lower.
      // Odd spots sit 0.03 lower, so the rows are not straight.
      for (int i = 0; i < 7; ++i)
        Mark(sdf::Circle(b.P(0.28f + 0.08f * (i % 4), 0.26f + 0.1f * (i / 4) + 0.03f * (i % 2)),
                         0.03f * b.S()),
             pal::Alpha(look.mark, 0.7f));
      Mark(sdf::Ellipse(b.P(0.52f, 0.78f), {0.34f * b.w, 0.2f * b.h}), pal::Alpha(pal::pearl, 0.7f));
      break;
    case T::herbFish:  // leaf veins
      Mark(sdf::Capsule(b.P(0.1f, 0.5f), b.P(0.8f, 0.48f), 0.012f * b.h), pal::Alpha(look.mark, 0.6f));
      for (int i = 0; i < 5; ++i) {
        const float u = 0.2f + 0.12f * i;
        Mark(sdf::Capsule(b.P(u, 0.5f), b.P(u - 0.08f, 0.28f), 0.01f * b.h), pal::Alpha(look.mark, 0.5f));
        Mark(sdf::Capsule(b.P(u, 0.5f), b.P(u - 0.08f, 0.72f), 0.01f * b.h), pal::Alpha(look.mark, 0.5f));
      }
      break;
    case T::clownFish:  // three white bands edged in ink
      for (float u : {0.2f, 0.5f, 0.76f}) {
        // The exact comparison holds because u is copied from the same literal, 0.5f. It makes the
        // middle band wider, 0.14 of the width against 0.1.
        const float half = u == 0.5f ? 0.07f : 0.05f;
        // The ink box goes first and is 0.02 of the width wider on each side; the white one then
        // covers its middle and leaves the edges.
        Mark(sdf::RoundedBox(b.P(u, 0.5f), {(half + 0.02f) * b.w, b.h}, 0), pal::ink);
        Mark(sdf::RoundedBox(b.P(u, 0.5f), {half * b.w, b.h}, 0), look.mark);
      }
      break;
    default:
      break;
  }
  // Belly light and gill line.
  Mark(sdf::Ellipse(b.P(0.56f, 0.68f), {0.3f * b.w, 0.1f * b.h}), pal::Alpha(pal::pearl, 0.22f));
  // The ring's right side lies at u 0.42 + 0.24 = 0.66. The box spans u 0.64 to 0.76, so it keeps
  // that short arc and cuts off the rest of the circle.
  Mark(sdf::Intersect(sdf::Ring(b.P(0.42f, 0.5f), 0.24f * b.w, 0.012f * b.w),
                      sdf::RoundedBox(b.P(0.7f, 0.5f), {0.06f * b.w, 0.28f * b.h}, 0)),
       pal::Alpha(pal::ink, 0.3f));
  const float eyeU = type == T::roundFish ? 0.72f : 0.78f;
  // The factor 1.4 applies to both sizes: the radius is 0.14 of the shorter side for the roundFish
  // and 0.112 for the others. The eye and the mouth are not clipped to the body.
  Eye(img, b.P(eyeU, 0.42f), (type == T::roundFish ? 0.1f : 0.08f) * b.S() * 1.4f);
  // The added 1 keeps the mouth line at least one pixel in radius when the image is small.
  FillShape(img, sdf::Capsule(b.P(0.9f, 0.58f), b.P(0.95f, 0.56f), 0.012f * b.S() + 1),
            Paint::Solid(pal::ink));
}

void Tail(Pixmap& img, T type) {
  Box b(img);
  const Look look = LookOf(type);
  // Attached at the right edge (the bone's pivot); the fin spreads out to the left.
  Sdf tail;
  switch (type) {
    case T::goldFish:  // a flowing double fan
      tail = sdf::Union(sdf::Ellipse(b.P(0.42f, 0.28f), {0.42f * b.w, 0.24f * b.h}),
                        sdf::Ellipse(b.P(0.42f, 0.72f), {0.42f * b.w, 0.24f * b.h}));
      // The two lobes end at u 0.42 + 0.42 = 0.84. This polygon joins them and carries the fin on
      // to the right edge, where the tail bone turns and folds.
      tail = sdf::Union(tail, sdf::Polygon({b.P(1, 0.38f), b.P(0.5f, 0.2f), b.P(0.5f, 0.8f), b.P(1, 0.62f)}));
      break;
    case T::roundFish:
    case T::clownFish:
      tail = sdf::Ellipse(b.P(0.45f, 0.5f), {0.45f * b.w, 0.36f * b.h});
      break;
    case T::herbFish:
      tail = sdf::Ellipse(b.P(0.45f, 0.5f), {0.45f * b.w, 0.26f * b.h});
      break;
    default:  // forked
      tail = sdf::Grow(
          sdf::Polygon({b.P(1, 0.42f), b.P(0.02f, 0.04f), b.P(0.3f, 0.5f), b.P(0.02f, 0.96f), b.P(1, 0.58f)}),
          0.03f * b.S());
  }
  // Fades from the root to the tip by a quarter of the fin's own alpha: the goldfish goes from
  // 0.85 to about 0.64.
  FillShape(img, tail,
            Paint::Linear(look.fin, pal::Alpha(look.fin, look.fin.a * 0.75f), b.P(1, 0), b.P(0, 0)));
  // Four rays spread from one point near the root to v 0.12, 0.37, 0.62 and 0.87 at the left, and
  // are cut to the outline.
  for (int i = 0; i < 4; ++i)
    FillShape(img, sdf::Intersect(tail, sdf::Capsule(b.P(0.95f, 0.5f), b.P(0.05f, 0.12f + 0.25f * i), 1.2f)),
              Paint::Solid(pal::Alpha(pal::ink, 0.16f)));
  if (type == T::clownFish)
    FillShape(img, sdf::Intersect(tail, sdf::Ring(b.P(0.45f, 0.5f), 0.42f * b.w, 0.06f * b.w)),
              Paint::Solid(pal::ink));
}

void Fin(Pixmap& img, T type) {
  Box b(img);
  const Look look = LookOf(type);
  // The root corner, at u 0.92 and v 0.3, lies near the pivot of the Fin bone, (0.85, 0.7). Pivots
  // count upwards while v counts downwards, so 0.7 there is 0.3 here.
  Sdf fin = sdf::Grow(sdf::Polygon({b.P(0.92f, 0.3f), b.P(0.08f, 0.1f), b.P(0.3f, 0.9f)}), 0.08f * b.S());
  FillShape(img, fin, Paint::Solid(pal::Alpha(look.fin, 0.9f)));
  FillShape(img, sdf::Intersect(fin, sdf::Capsule(b.P(0.9f, 0.3f), b.P(0.25f, 0.55f), 1)),
            Paint::Solid(pal::Alpha(pal::ink, 0.2f)));
}

void SeaHorse(Pixmap& img) {
  Box b(img);
  const Look look = LookOf(T::seaHorse);
  // The spine runs from the head down to the curled tip of the tail; the last point turns back up,
  // from v 0.95 to 0.86.
  const std::array<Vector2, 8> spine{b.P(0.55f, 0.16f), b.P(0.42f, 0.3f), b.P(0.5f, 0.46f),
                                     b.P(0.52f, 0.62f), b.P(0.4f, 0.78f), b.P(0.36f, 0.9f),
                                     b.P(0.5f, 0.95f),  b.P(0.56f, 0.86f)};
  const std::array<float, 8> radius{0.15f, 0.15f, 0.2f, 0.17f, 0.11f, 0.08f, 0.06f, 0.05f};
  Sdf body = sdf::Capsule(b.P(0.55f, 0.16f), b.P(0.92f, 0.2f), 0.06f * b.w);  // the snout
  // Eight points make seven capsules, each as thick as the radius listed for its lower-numbered
  // point's successor. The union overlaps them into one outline without gaps at the joints.
  for (size_t i = 0; i + 1 < spine.size(); ++i)
    body = sdf::Union(body, sdf::Capsule(spine[i], spine[i + 1], radius[i + 1] * b.w));
  body = sdf::Union(body, sdf::Circle(b.P(0.55f, 0.15f), 0.17f * b.w));
  body =
      sdf::Union(body, sdf::Grow(sdf::Polygon({b.P(0.44f, 0.06f), b.P(0.5f, 0.0f), b.P(0.58f, 0.05f)}), 2));
  FillShape(img, body, Paint::Linear(look.back, look.belly, b.P(0.2f, 0), b.P(0.7f, 0)));
  // Nine slightly slanted lines, clipped to the body, ring it from v 0.3 down to 0.82 in steps of
  // 0.06.
  for (int i = 0; i < 9; ++i)
    FillShape(
        img,
        sdf::Intersect(body, sdf::Capsule(b.P(0.2f, 0.3f + 0.06f * i), b.P(0.8f, 0.34f + 0.06f * i), 1.2f)),
        Paint::Solid(pal::Alpha(look.mark, 0.45f)));
  FillShape(img, sdf::Intersect(body, sdf::Ellipse(b.P(0.6f, 0.5f), {0.1f * b.w, 0.14f * b.h})),
            Paint::Solid(pal::Alpha(pal::pearl, 0.3f)));
  Eye(img, b.P(0.58f, 0.14f), 0.08f * b.w);
}

void SeaHorseFin(Pixmap& img) {
  Box b(img);
  Sdf fin = sdf::Ellipse(b.P(0.5f, 0.5f), {0.48f * b.w, 0.44f * b.h});
  FillShape(img, fin, Paint::Solid(LookOf(T::seaHorse).fin));
  // The rays start at the middle of the right edge, which is the pivot (1, 0.5) of the sea horse's
  // Fin bone.
  for (int i = 0; i < 5; ++i)
    FillShape(img, sdf::Intersect(fin, sdf::Capsule(b.P(1, 0.5f), b.P(0, 0.1f + 0.2f * i), 1)),
              Paint::Solid(pal::Alpha(pal::goldDeep, 0.4f)));
}

void Shell(Pixmap& img) {
  Box b(img);
  const Look look = LookOf(T::turtle);
  Sdf rim = sdf::Ellipse(b.P(0.5f, 0.58f), {0.49f * b.w, 0.4f * b.h});
  // The box ends at v 0.72 and cuts off the lower part of the tall ellipse, so below that line the
  // rim alone shapes the shell.
  Sdf dome = sdf::Intersect(sdf::Ellipse(b.P(0.5f, 0.62f), {0.46f * b.w, 0.58f * b.h}),
                            sdf::RoundedBox(b.P(0.5f, 0.36f), {0.5f * b.w, 0.36f * b.h}, 0));
  Sdf shell = sdf::Union(rim, dome);
  FillShape(img, shell, Paint::Solid(Rgb(0x6B4F22)));
  // Shrinking the outline by 0.03 of the shorter side leaves a brown border of the first fill. The
  // plates are clipped to this smaller shape and so do not paint over the border.
  Sdf top = sdf::Grow(shell, -0.03f * b.S());
  FillShape(img, top, Paint::Radial(Rgb(0x7DBA55), look.back, b.P(0.42f, 0.3f), 0.6f * b.w));
  // Plates: a row of hexagons over the dome.
  for (int i = 0; i < 3; ++i) {
    const Vector2 c = b.P(0.28f + 0.22f * i, 0.38f);
    // A six-pointed star with its inner radius at 0.087 of an outer 0.1 is a regular hexagon: cos
    // 30° is about 0.866, which puts the inner corners on the straight sides.
    FillShape(img, sdf::Intersect(top, sdf::Grow(sdf::Star(c, 0.1f * b.w, 0.087f * b.w, 6, 0), -1)),
              Paint::Solid(pal::Alpha(Rgb(0x9CCB6A), 0.7f)));
    FillShape(img, sdf::Intersect(top, sdf::Ring(c, 0.095f * b.w, 0.012f * b.w)), Paint::Solid(look.mark));
  }
  // The ring's centre is at v 0.96, near the bottom, so just its upper arc falls on the shell and
  // runs across it as a curved seam.
  FillShape(img, sdf::Intersect(top, sdf::Ring(b.P(0.5f, 0.96f), 0.42f * b.w, 0.02f * b.w)),
            Paint::Solid(look.mark));
  FillShape(img, sdf::Ellipse(b.P(0.36f, 0.2f), {0.12f * b.w, 0.05f * b.h}), Paint::Solid({1, 1, 1, 0.3f}),
            2);
}

void TurtleHead(Pixmap& img) {
  Box b(img);
  const Look look = LookOf(T::turtle);
  Sdf head = sdf::Union(sdf::Ellipse(b.P(0.62f, 0.45f), {0.36f * b.w, 0.4f * b.h}),
                        sdf::RoundedBox(b.P(0.2f, 0.55f), {0.22f * b.w, 0.26f * b.h}, 0.1f * b.S()));
  FillShape(img, head, Paint::Linear(look.fin, look.belly, b.P(0, 0.1f), b.P(0, 0.9f)));
  FillShape(img, sdf::Intersect(head, sdf::Circle(b.P(0.45f, 0.3f), 0.06f * b.S())),
            Paint::Solid(pal::Alpha(look.mark, 0.4f)));
  // The Lid bone in MakeTurtle is placed from this point, u 0.6 and v 0.4. If the eye moves, the
  // lid must move with it.
  Eye(img, b.P(0.6f, 0.4f), 0.13f * b.S());
  FillShape(img, sdf::Capsule(b.P(0.78f, 0.66f), b.P(0.93f, 0.6f), 0.02f * b.S() + 0.8f),
            Paint::Solid(pal::ink));
}

void TurtleLid(Pixmap& img) {
  Box b(img);
  // The disc has the colour of the skin, so it hides the eye when the lid is shown; the dark line
  // across it is the closed eye.
  FillShape(img, sdf::Circle(b.P(0.5f, 0.5f), 0.5f * b.S() - 0.5f), Paint::Solid(LookOf(T::turtle).fin));
  FillShape(img, sdf::Capsule(b.P(0.15f, 0.6f), b.P(0.85f, 0.6f), 0.05f * b.S() + 0.5f),
            Paint::Solid(LookOf(T::turtle).mark));
}

void Flipper(Pixmap& img) {
  Box b(img);
  const Look look = LookOf(T::turtle);
  Sdf f = sdf::Ellipse(b.P(0.5f, 0.5f), {0.48f * b.w, 0.4f * b.h});
  FillShape(img, f, Paint::Linear(look.fin, look.back, b.P(0, 0), b.P(0, 1)));
  for (int i = 0; i < 3; ++i)
    FillShape(img, sdf::Intersect(f, sdf::Circle(b.P(0.3f + 0.2f * i, 0.45f), 0.07f * b.S())),
              Paint::Solid(pal::Alpha(look.belly, 0.6f)));
}

void Bubble(Pixmap& img) {
  Box b(img);
  // Half a pixel is held back so that the soft edge of the circle is not cut by the image border.
  const float r = b.S() / 2 - 0.5f;
  FillShape(img, sdf::Circle(b.P(0.5f, 0.5f), r), Paint::Solid(pal::Alpha(pal::seafoam, 0.18f)));
  FillShape(img, sdf::Ring(b.P(0.5f, 0.5f), r - b.S() * 0.06f, b.S() * 0.08f),
            Paint::Solid(pal::Alpha(pal::pearl, 0.7f)));
  FillShape(img, sdf::Circle(b.P(0.34f, 0.32f), b.S() * 0.12f), Paint::Solid(pal::Alpha(pal::pearl, 0.9f)));
}

// The tank's floor: a dune of sand with pebbles along its crest.
void Sand(Pixmap& img) {
  Box b(img);
  std::vector<Vector2> dune{b.P(0, 1), b.P(0, 0.45f)};
  for (int i = 0; i <= 16; ++i) {
    // The float divisor matters: with integers u would be 0 for the first sixteen points. The
    // crest then swings between v 0.15 and 0.49 at the widest, as the two waves add up to 0.17
    // around 0.32.
    const float u = i / 16.f;
    dune.push_back(b.P(u, 0.32f + 0.12f * std::sin(u * 7.5f) + 0.05f * std::sin(u * 19)));
  }
  dune.push_back(b.P(1, 1));
  Sdf sand = sdf::Polygon(dune);
  FillShape(img, sand, Paint::Linear(pal::sand, pal::sandDark, b.P(0, 0.3f), b.P(0, 1)));
  for (int i = 0; i < 14; ++i) {
    // Pebble places come from a formula and not from random numbers, so the sand looks the same
    // whenever it is painted. They lie between v 0.44 and 0.8, in three staggered depths.
    const float u = 0.04f + 0.07f * i;
    const float v = 0.5f + 0.06f * std::sin(i * 2.3f) + 0.12f * (i % 3);
    FillShape(img, sdf::Intersect(sand, sdf::Ellipse(b.P(u, v), {0.012f * b.w + 2, 0.03f * b.h + 1})),
              Paint::Solid(pal::Alpha(i % 2 ? pal::sandLight : pal::sandDark, 0.8f)));
  }
}

// Seaweed: a few blades swaying from the bottom.
void Weed(Pixmap& img) {
  Box b(img);
  for (int blade = 0; blade < 3; ++blade) {
    // The outer two blades reach 0.95 of the height and the middle one 0.75.
    const float root = 0.3f + 0.2f * blade, height = 0.95f - 0.2f * (blade % 2);
    Sdf shape = sdf::Circle(b.P(root, 1), 0.01f * b.w);
    Vector2 prev = b.P(root, 1);
    for (int i = 1; i <= 10; ++i) {
      const float t = i / 10.f;
      const Vector2 p = b.P(root + 0.12f * std::sin(t * 5 + blade), 1 - height * t);
      // The blade is a chain of ten capsules whose radius shrinks from 0.084 of the width at the
      // first to 0.03 at the tip. `prev` has to follow the chain or the pieces would all start at
      // the root.
      shape = sdf::Union(shape, sdf::Capsule(prev, p, (0.09f - 0.06f * t) * b.w));
      prev = p;
    }
    FillShape(img, shape, Paint::Linear(Rgb(0x3FAF6A), Rgb(0x1B6A45), b.P(0, 0), b.P(0, 1)));
    // The light core is the blade shrunk by 0.045 of the width. It ends about three quarters of
    // the way up, where the radius falls below that: 0.048 at the seventh piece, 0.042 at the
    // eighth.
    FillShape(img, sdf::Intersect(shape, sdf::Grow(shape, -0.045f * b.w)),
              Paint::Solid(pal::Alpha(Rgb(0x8BE39A), 0.35f)));
  }
}

// The water: deep sea from the surface down, with sunlight falling in from above.
void Water(Pixmap& img) {
  Box b(img);
  FillShape(img, sdf::RoundedBox(b.P(0.5f, 0.5f), {b.w, b.h}, 0),
            Paint::Linear(Rgb(0x137A80), pal::abyss, b.P(0, 0), b.P(0, 1)));
  for (int i = 0; i < 4; ++i) {
    const float u = 0.15f + 0.24f * i;
    // A ray is 0.09 of the width at the surface and 0.32 at the bottom, leaning right. Its colour
    // has faded to nothing by v 0.7, so the wide end does not show.
    Sdf ray = sdf::Polygon({b.P(u - 0.04f, 0), b.P(u + 0.05f, 0), b.P(u + 0.3f, 1), b.P(u - 0.02f, 1)});
    FillShape(
        img, ray,
        Paint::Linear(pal::Alpha(pal::seafoam, 0.16f), pal::Alpha(pal::seafoam, 0), b.P(0, 0), b.P(0, 0.7f)),
        b.w * 0.02f);
  }
}

void Rock(Pixmap& img) {
  Box b(img);
  Sdf rock = sdf::Union(sdf::Ellipse(b.P(0.4f, 0.62f), {0.38f * b.w, 0.36f * b.h}),
                        sdf::Ellipse(b.P(0.7f, 0.72f), {0.28f * b.w, 0.26f * b.h}));
  FillShape(img, rock, Paint::Radial(Rgb(0x5F7A8A), Rgb(0x2C3E50), b.P(0.35f, 0.35f), 0.7f * b.w));
  FillShape(img, sdf::Intersect(rock, sdf::Circle(b.P(0.3f, 0.4f), 0.08f * b.w)),
            Paint::Solid(pal::Alpha(pal::pearl, 0.15f)));
}

// Scenery has a plain name and a fish part has "kind.part": "goldFish.tail" ends in Tail with
// goldFish. The sea horse and the turtle are handled before the common parts because they have
// painters of their own; otherwise "seaHorse.body" would be painted as an ordinary fish.
void PaintPart(Pixmap& img, const engine::SpriteRequest& r) {
  const std::string_view arg = r.argument;
  if (arg == "bubble") return Bubble(img);
  if (arg == "sand") return Sand(img);
  if (arg == "weed") return Weed(img);
  if (arg == "water") return Water(img);
  if (arg == "rock") return Rock(img);
  const size_t dot = arg.find('.');
  const auto type = engine::Parse<T>(arg.substr(0, dot));
  // A name without a dot or with an unknown kind leaves the image as it came. An unknown part of a
  // known kind is not caught here: it falls through to the fin, or to the flipper for the turtle.
  if (!type || dot == std::string_view::npos) return;
  const std::string_view part = arg.substr(dot + 1);
  if (*type == T::seaHorse) return part == "body" ? SeaHorse(img) : SeaHorseFin(img);
  if (*type == T::turtle) {
    if (part == "shell") return Shell(img);
    if (part == "head") return TurtleHead(img);
    if (part == "lid") return TurtleLid(img);
    return Flipper(img);
  }
  if (part == "body") return Body(img, *type);
  if (part == "tail") return Tail(img, *type);
  Fin(img, *type);
}

std::string Sprite(T type, const char* part) {
  // The prefix must equal the name given in RegisterFishArt, and the kind must be spelled as Parse
  // reads it back in PaintPart.
  return std::string("aquarium:") + ToString(type) + "." + part;
}

using Keys = std::vector<Vector2>;

BoneTimeline Line(int bone, BoneChannel channel, Keys keys) {
  return {bone, channel, std::move(keys)};
}

// The turn: the body narrows to its edge (the moment it faces the player), then widens mirrored, in
// three held widths, so a turn paints each bone at two new sizes at most.
std::vector<SkeletonAnimationData> TurnAnimations(int root) {
  // A key is a time and a value. Two keys at one time make a jump: at 0.1 s the width drops from 1
  // to 0.625 with no sizes in between.
  const Keys narrow{{0, 1}, {0.1f, 1}, {0.1f, 0.625f}, {0.2f, 0.625f}, {0.2f, 0.25f}, {0.3f, 0.25f}};
  Keys widen;
  // Walking backwards while taking the time from 0.3 keeps the times rising: the last key (0.3,
  // 0.25) becomes (0, 0.25) and the first becomes (0.3, 1). The scales stay positive, so these
  // timelines do not do the mirroring themselves.
  for (auto it = narrow.rbegin(); it != narrow.rend(); ++it) widen.push_back({0.3f - it->x, it->y});
  return {{"turnStart2", 0.3f, {}, {Line(root, BoneChannel::scaleX, narrow)}},
          {"turnEnd2", 0.3f, {}, {Line(root, BoneChannel::scaleX, widen)}}};
}

// Sizes of the body and tail as fractions of the fish's whole box.
struct Proportions {
  float bodyW, bodyH, tailW, tailH;
};

Proportions ProportionsOf(T type) {
  switch (type) {
    case T::goldFish:
      return {0.66f, 0.72f, 0.42f, 0.86f};
    case T::yellowFish:
      return {0.68f, 0.96f, 0.3f, 0.5f};
    case T::roundFish:
      return {0.7f, 0.96f, 0.26f, 0.4f};
    case T::herbFish:
      return {0.8f, 0.74f, 0.28f, 0.42f};
    case T::clownFish:
      return {0.74f, 0.66f, 0.26f, 0.48f};
    default:
      return {0.74f, 0.7f, 0.32f, 0.62f};
  }
}

SkeletonData MakeFish(T type) {
  // These numbers index the list below, both as parents and in the timelines, so the two must keep
  // the same order.
  enum { Root, Tail, Body, Fin };
  const Proportions p = ProportionsOf(type);
  // The body's right end is held at 0.5 and the tail is hung 0.06 inside its left end to hide the
  // joint. With the default proportions the body runs from -0.24 to 0.5, the tail hangs at -0.18
  // and reaches to -0.5, so together they fill the box exactly.
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"Tail", Root, Sprite(type, "tail"), {0.5f - p.bodyW + 0.06f, 0}, {p.tailW, p.tailH}, {1, 0.5f}},
      {"Body", Root, Sprite(type, "body"), {0.5f - p.bodyW / 2, 0}, {p.bodyW, p.bodyH}},
      {"Fin", Body, Sprite(type, "fin"), {0.02f, -0.12f}, {0.22f, 0.18f}, {0.85f, 0.7f}},
  };
  // With 0.8 s the tail narrows at 0.2 and 0.6 s while it sways up and down once. The tracks end
  // on their starting values, so the motion repeats without a jump.
  const float beat = type == T::roundFish ? 0.5f : 0.8f;
  std::vector<SkeletonAnimationData> animations{
      {"tailWork",
       beat,
       {},
       // The beat folds the tail and fin in width and sways the tail: no bone turns, since a turned
       // sprite costs the software renderer a rotation per frame.
       {Line(Tail, BoneChannel::scaleX,
             {{0, 1}, {beat / 4, 0.75f}, {beat / 2, 1}, {beat * 3 / 4, 0.75f}, {beat, 1}}),
        Line(Tail, BoneChannel::translateY, {{0, 0}, {beat / 4, 0.05f}, {beat * 3 / 4, -0.05f}, {beat, 0}}),
        Line(Fin, BoneChannel::scaleY, {{0, 1}, {beat / 2, 0.5f}, {beat, 1}})}},
  };
  for (auto& a : TurnAnimations(Root)) animations.push_back(std::move(a));
  return SkeletonData(std::move(bones), std::move(animations));
}

SkeletonData MakeSeaHorse() {
  enum { Root, Fin, Body };
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"Fin", Root, Sprite(T::seaHorse, "fin"), {-0.12f, -0.02f}, {0.42f, 0.22f}, {1, 0.5f}},
      {"Body", Root, Sprite(T::seaHorse, "body"), {0, 0}, {1, 1}},
  };
  // The fin folds four times in 1.2 s while the whole body rises by 0.04 and sinks back once.
  std::vector<SkeletonAnimationData> animations{
      {"tailWork",
       1.2f,
       {},
       {Line(Fin, BoneChannel::scaleY,
             {{0, 1},
              {0.15f, 0.6f},
              {0.3f, 1},
              {0.45f, 0.6f},
              {0.6f, 1},
              {0.75f, 0.6f},
              {0.9f, 1},
              {1.05f, 0.6f},
              {1.2f, 1}}),
        Line(Root, BoneChannel::translateY, {{0, 0}, {0.6f, 0.04f}, {1.2f, 0}})}},
  };
  for (auto& a : TurnAnimations(Root)) animations.push_back(std::move(a));
  return SkeletonData(std::move(bones), std::move(animations));
}

SkeletonData MakeTurtle() {
  enum { Root, FlipperBack, Head, Lid, Shell, FlipperFront };
  // White with zero alpha: the lid stays invisible until the "eyes" animation raises its alpha to
  // 1 and lowers it again.
  const Color hidden{1, 1, 1, 0};
  // The lid's offset is the eye's place measured from the head's pivot at its left middle: 0.6 of
  // the head's width 0.3 is 0.18, and 0.5 - 0.4 = 0.1 of its height 0.34 is 0.034. A change to the
  // head's size changes both.
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"FlipperBack", Root, Sprite(T::turtle, "flipper"), {-0.26f, -0.16f}, {0.3f, 0.2f}, {0.85f, 0.7f}, -25},
      {"Head", Root, Sprite(T::turtle, "head"), {0.26f, -0.02f}, {0.3f, 0.34f}, {0, 0.5f}},
      {"Lid", Head, Sprite(T::turtle, "lid"), {0.18f, 0.034f}, {0.1f, 0.1f}, {0.5f, 0.5f}, 0, hidden},
      {"Shell", Root, Sprite(T::turtle, "shell"), {-0.04f, 0.04f}, {0.7f, 0.66f}},
      {"FlipperFront",
       Root,
       Sprite(T::turtle, "flipper"),
       {0.12f, -0.2f},
       {0.36f, 0.24f},
       {0.15f, 0.7f},
       -20},
  };
  // Goes from 1 to `in` by 0.12 s, holds until 1.6 s and ends on `out` at 2 s. The calls below
  // pass 1 for `out`, which brings the bone back to where it started.
  const auto hold = [](float out, float in) { return Keys{{0, 1}, {0.12f, in}, {1.6f, in}, {2, out}}; };
  // The flippers work in opposite phase: one is at full width when the other is at 0.625. In
  // "click" the head moves 0.24 to the left, from a left edge of 0.26 to 0.02, which puts nearly
  // the whole of it within the shell's right end at 0.31.
  std::vector<SkeletonAnimationData> animations{
      {"tailWork",
       1.6f,
       {},
       {Line(FlipperFront, BoneChannel::scaleX, {{0, 1}, {0.8f, 0.625f}, {1.6f, 1}}),
        Line(FlipperBack, BoneChannel::scaleX, {{0, 0.625f}, {0.8f, 1}, {1.6f, 0.625f}}),
        Line(Head, BoneChannel::translateY, {{0, 0}, {0.8f, 0.02f}, {1.6f, 0}})}},
      {"eyes", 0.3f, {}, {Line(Lid, BoneChannel::alpha, {{0, 0}, {0.06f, 1}, {0.22f, 1}, {0.3f, 0}})}},
      // Hides head and flippers under the shell, holds, and comes out again.
      {"click",
       2,
       {},
       {Line(Head, BoneChannel::translateX, {{0, 0}, {0.12f, -0.24f}, {1.6f, -0.24f}, {2, 0}}),
        Line(Head, BoneChannel::scaleY, hold(1, 0.75f)),
        Line(FlipperFront, BoneChannel::scaleX, hold(1, 0.35f)),
        Line(FlipperBack, BoneChannel::scaleX, hold(1, 0.35f)),
        Line(Shell, BoneChannel::translateY, {{0, 0}, {0.12f, -0.03f}, {1.6f, -0.03f}, {2, 0}})}},
  };
  for (auto& a : TurnAnimations(Root)) animations.push_back(std::move(a));
  return SkeletonData(std::move(bones), std::move(animations));
}

}  // namespace

const SkeletonData* FishSkeleton(AquariumUnitType type) {
  // Built on the first call and kept until the program ends, so the returned pointers stay valid
  // and callers do not own them. The 9 counts the kinds declared before `none`; a new kind must go
  // before `none` and raise the 9 here and in MakeAquariumUnitAssets.
  static const auto table = [] {
    std::array<SkeletonData, 9> t;
    for (int i = 0; i < 9; ++i) {
      const T kind = static_cast<T>(i);
      t[static_cast<size_t>(i)] = kind == T::seaHorse ? MakeSeaHorse()
                                  : kind == T::turtle ? MakeTurtle()
                                                      : MakeFish(kind);
    }
    return t;
  }();
  const int i = static_cast<int>(type);
  // `none` has the number 9 and gives null, as does a value outside the enum.
  return i >= 0 && i < 9 ? &table[static_cast<size_t>(i)] : nullptr;
}

float FishAspect(AquariumUnitType type) {
  switch (type) {
    case T::seaHorse:
      return 0.55f;
    case T::turtle:
      return 1.45f;
    case T::roundFish:
    case T::yellowFish:
      return 1.25f;
    default:
      return 1.6f;
  }
}

void RegisterFishArt() {
  engine::SpriteArt& art = engine::Art();
  // The check lets the function be called again without registering the painter twice.
  if (!art.Has("aquarium")) art.Register("aquarium", PaintPart);
}

std::vector<AquariumUnit> MakeAquariumUnitAssets() {
  std::vector<AquariumUnit> units;
  for (int i = 0; i < 9; ++i) {
    // The three scales keep their default of one; just the kind and the shared skeleton are filled
    // in.
    AquariumUnit unit;
    unit.unitType = static_cast<T>(i);
    unit.skeletonDataAsset = FishSkeleton(unit.unitType);
    units.push_back(unit);
  }
  return units;
}

}  // namespace tg
