// The icons of the options screen, drawn by recipe in pearl so that the orbs under them give the colour:
// the switches' on and off faces, the tab and close buttons and the gear that opens the screen.
#include <cmath>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "ui/options_screen.h"

namespace tg {

namespace {
using engine::IconSquare;
using engine::Paint;
using engine::Pixmap;
using engine::Sdf;
using engine::SpriteRequest;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

const Paint kPearl = Paint::Solid(pal::pearl);

// The "off" face: the shape cut along a diagonal gap with a bar laid in it.
void Crossed(Pixmap& img, const IconSquare& q, const Sdf& shape) {
  Sdf bar = sdf::Capsule(q.At(0.16f, 0.16f), q.At(0.84f, 0.84f), q(0.045f));
  FillShape(img, sdf::Subtract(shape, sdf::Grow(bar, q(0.05f))), kPearl);
  FillShape(img, bar, kPearl);
}

// The two faces of a switch whose icon is one shape.
template <Sdf (*Shape)(const IconSquare&)>
void ShapeOn(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  FillShape(img, Shape(q), kPearl);
}
template <Sdf (*Shape)(const IconSquare&)>
void ShapeOff(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  Crossed(img, q, Shape(q));
}

// The arc of a ring on the side towards +x, up to `halfAngle` degrees either side.
Sdf Arc(Vector2 centre, float radius, float thickness, float halfAngle) {
  const float a = halfAngle * 3.14159265f / 180;
  const float far = radius * 2;
  Sdf wedge = sdf::Polygon({centre,
                            {centre.x + far, centre.y - far * std::tan(a)},
                            {centre.x + far, centre.y + far * std::tan(a)}});
  return sdf::Intersect(sdf::Ring(centre, radius, thickness), wedge);
}

Sdf Speaker(const IconSquare& q) {
  Sdf box = sdf::RoundedBox(q.At(0.24f, 0.5f), {q(0.08f), q(0.11f)}, q(0.025f));
  Sdf cone = sdf::Grow(
      sdf::Polygon({q.At(0.26f, 0.39f), q.At(0.5f, 0.2f), q.At(0.5f, 0.8f), q.At(0.26f, 0.61f)}), q(0.02f));
  return sdf::Union(box, cone);
}

void SoundOn(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  FillShape(img, Speaker(q), kPearl);
  for (float r : {0.14f, 0.26f}) FillShape(img, Arc(q.At(0.5f, 0.5f), q(r), q(0.055f), 42), kPearl);
}

void SoundOff(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  Crossed(img, q, sdf::Union(Speaker(q), Arc(q.At(0.5f, 0.5f), q(0.18f), q(0.055f), 42)));
}

// Two notes under one beam.
Sdf Notes(const IconSquare& q) {
  Sdf heads = sdf::Union(sdf::Ellipse(q.At(0.31f, 0.72f), {q(0.11f), q(0.085f)}),
                         sdf::Ellipse(q.At(0.69f, 0.64f), {q(0.11f), q(0.085f)}));
  Sdf stems = sdf::Union(sdf::Capsule(q.At(0.4f, 0.7f), q.At(0.4f, 0.28f), q(0.03f)),
                         sdf::Capsule(q.At(0.78f, 0.62f), q.At(0.78f, 0.2f), q(0.03f)));
  Sdf beam = sdf::Grow(
      sdf::Polygon({q.At(0.4f, 0.26f), q.At(0.78f, 0.16f), q.At(0.78f, 0.27f), q.At(0.4f, 0.37f)}), q(0.01f));
  return sdf::Union(heads, sdf::Union(stems, beam));
}

// A phone with its screen cut out.
Sdf Phone(const IconSquare& q) {
  Sdf body = sdf::RoundedBox(q.At(0.5f, 0.5f), {q(0.15f), q(0.27f)}, q(0.05f));
  return sdf::Subtract(body, sdf::RoundedBox(q.At(0.5f, 0.47f), {q(0.1f), q(0.18f)}, q(0.015f)));
}

void VibroOn(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  FillShape(img, Phone(q), kPearl);
  // The shake: a zigzag either side.
  for (float side : {-1.f, 1.f}) {
    float x0 = 0.5f + side * 0.24f, x1 = 0.5f + side * 0.33f;
    Vector2 a = q.At(x0, 0.32f), b = q.At(x1, 0.41f), c = q.At(x0, 0.5f), d = q.At(x1, 0.59f),
            e = q.At(x0, 0.68f);
    const float w = q(0.025f);
    FillShape(img,
              sdf::Union(sdf::Union(sdf::Capsule(a, b, w), sdf::Capsule(b, c, w)),
                         sdf::Union(sdf::Capsule(c, d, w), sdf::Capsule(d, e, w))),
              kPearl);
  }
}

// A bell: a waiting rival rings it.
Sdf Bell(const IconSquare& q) {
  Sdf flare = sdf::Polygon({q.At(0.31f, 0.42f), q.At(0.69f, 0.42f), q.At(0.77f, 0.67f), q.At(0.23f, 0.67f)});
  Sdf skirt = sdf::Grow(flare, q(0.02f));
  Sdf dome = sdf::Union(sdf::Circle(q.At(0.5f, 0.42f), q(0.2f)), sdf::Circle(q.At(0.5f, 0.2f), q(0.05f)));
  Sdf rim = sdf::Capsule(q.At(0.2f, 0.7f), q.At(0.8f, 0.7f), q(0.045f));
  return sdf::Union(sdf::Union(dome, skirt), sdf::Union(rim, sdf::Circle(q.At(0.5f, 0.81f), q(0.06f))));
}

void Close(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  const float w = q(0.07f);
  FillShape(img,
            sdf::Union(sdf::Capsule(q.At(0.27f, 0.27f), q.At(0.73f, 0.73f), w),
                       sdf::Capsule(q.At(0.73f, 0.27f), q.At(0.27f, 0.73f), w)),
            kPearl);
}

// A head and shoulders.
void Profile(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  Sdf shoulders = sdf::Intersect(sdf::Ellipse(q.At(0.5f, 0.86f), {q(0.31f), q(0.3f)}),
                                 sdf::RoundedBox(q.At(0.5f, 0.7f), {q(0.4f), q(0.16f)}, 0));
  FillShape(img, sdf::Union(sdf::Circle(q.At(0.5f, 0.34f), q(0.15f)), shoulders), kPearl);
}

void Gear(Pixmap& img, const SpriteRequest&) {
  IconSquare q(img);
  Vector2 c = q.At(0.5f, 0.5f);
  Sdf teeth = sdf::Grow(sdf::Star(c, q(0.38f), q(0.3f), 8, 22.5f), q(0.035f));
  Sdf wheel = sdf::Union(teeth, sdf::Circle(c, q(0.3f)));
  FillShape(img, sdf::Subtract(wheel, sdf::Circle(c, q(0.12f))), kPearl);
}

}  // namespace

void RegisterOptionsArt() {
  engine::SpriteArt& art = engine::Art();
  if (art.Has("icon-gear")) return;
  art.Register("icon-gear", Gear, false, 1);
  art.Register("icon-close", Close, false, 1);
  art.Register("icon-profile", Profile, false, 1);
  art.Register("icon-sound-on", SoundOn, false, 1);
  art.Register("icon-sound-off", SoundOff, false, 1);
  art.Register("icon-music-on", ShapeOn<Notes>, false, 1);
  art.Register("icon-music-off", ShapeOff<Notes>, false, 1);
  art.Register("icon-vibro-on", VibroOn, false, 1);
  art.Register("icon-vibro-off", ShapeOff<Phone>, false, 1);
  art.Register("icon-lobby-on", ShapeOn<Bell>, false, 1);
  art.Register("icon-lobby-off", ShapeOff<Bell>, false, 1);
}

}  // namespace tg
