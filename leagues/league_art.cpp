/*
 * Paints the league pictures from simple shapes and names them by text ids. The id builders near
 * the end write a dotted argument, and PaintLeague takes it apart again to pick a painter, so
 * field order and spelling must agree on both sides. The painters lay shapes over one another in
 * fractions of the icon's size, which makes the order of their drawing calls matter. MakeCrab ties
 * the crab's pictures to bones and gives them key frames, and the result is built once and shared.
 * RegisterLeagueArt must have run in a context before the league ids can be painted there.
 */
#include "leagues/league_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/art/palette.h"
#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/format/format.h"
#include "engine/text/strings.h"
#include "ui/skeleton_animation_state.h"

namespace tg {

namespace {

using engine::Color;
using engine::Rgb;
using engine::FillShape;
using engine::IconSquare;
using engine::Paint;
using engine::Pixmap;
using engine::Sdf;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

// The metal of a tier: light and dark of its face, as the ladder names them: bronze, silver, gold, then
// the sea's treasures.
struct Metal {
  Color light, dark;
};

// Tiers count from 1 while the array counts from 0. A tier outside the ladder takes the nearest
// end, so 0 gives bronze and 14 gives ocean instead of reading past the array.
Metal MetalOf(int tier) {
  static const std::array<Metal, 11> kMetals{{
      {Rgb(0xE9A46A), Rgb(0x8A4F26)},  // bronze
      {Rgb(0xE8EEF2), Rgb(0x7D8C99)},  // silver
      {Rgb(0xFFE08A), Rgb(0xC4841D)},  // gold
      {Rgb(0xFFF4E0), Rgb(0xC9A97A)},  // pearl
      {Rgb(0xFFB4A2), Rgb(0xD0485A)},  // coral
      {Rgb(0x9CD8FF), Rgb(0x1F5FB8)},  // sapphire
      {Rgb(0x9CF0C0), Rgb(0x1F8A57)},  // emerald
      {Rgb(0xFF9C9C), Rgb(0xB01E3C)},  // ruby
      {Rgb(0xD7B0FF), Rgb(0x6A3CB8)},  // amethyst
      {Rgb(0xF4FBFF), Rgb(0x7FB8D8)},  // diamond
      {Rgb(0x9FFFF0), Rgb(0x136C9C)},  // ocean
  }};
  return kMetals[static_cast<size_t>(std::clamp(tier, 1, 11) - 1)];
}

// A scalloped shell badge with as many pearls on its rim as the tier's rank (up to five, then a crown).
void TierBadge(Pixmap& img, int tier, bool lit) {
  IconSquare q(img);
  const Metal m = MetalOf(tier);
  const Vector2 c = q.At(0.5f, 0.52f);
  // The two radii lie close together, 0.44 and 0.39, so the twelve-pointed star reads as a
  // scalloped edge and not as spikes.
  const Sdf shell = sdf::Star(c, q(0.44f), q(0.39f), 12);
  // The grown copy goes down first. The shell then covers all of it but a thin dark outline.
  FillShape(img, sdf::Grow(shell, q(0.02f)), Paint::Solid(pal::Alpha(pal::ink, 0.6f)));
  FillShape(img, shell, Paint::Radial(m.light, m.dark, q.At(0.38f, 0.32f), q(0.6f)));
  FillShape(img, sdf::Ring(c, q(0.3f), q(0.025f)), Paint::Solid(pal::Alpha(m.dark, 0.9f)));
  // The ribs of the shell fan from the hinge.
  const Vector2 hinge = q.At(0.5f, 0.86f);
  // The five ribs lean from -0.64 to 0.64 radians in steps of 0.32. Pixel y grows downward, hence
  // the minus before the cosine that sends them up from the hinge, and the intersection trims them
  // to the inner disc.
  for (int i = -2; i <= 2; ++i) {
    const float a = i * 0.32f;
    FillShape(
        img,
        sdf::Intersect(sdf::Circle(c, q(0.28f)),
                       sdf::Capsule(hinge, {hinge.x + std::sin(a) * q(0.7f), hinge.y - std::cos(a) * q(0.7f)},
                                    q(0.03f))),
        Paint::Solid(pal::Alpha(m.light, 0.75f)));
  }
  // A tier of zero or less gives no pearls, because the loop below then has nothing to count.
  const int pearls = std::min(tier, 5);
  for (int i = 0; i < pearls; ++i) {
    // Subtracting half of the count centres the row on the top of the badge: three pearls sit at
    // -0.42, 0 and 0.42 radians, two at -0.21 and 0.21.
    const float a = (i - (pearls - 1) / 2.f) * 0.42f;
    const Vector2 p{c.x + std::sin(a) * q(0.36f), c.y - std::cos(a) * q(0.36f)};
    FillShape(img, sdf::Circle(p, q(0.055f)), Paint::Radial(pal::pearl, m.light, p, q(0.06f)));
  }
  // From tier 6 on the pearl count stays at five, so this gold star and the metal tell the higher
  // tiers apart.
  if (tier > 5) {
    const Vector2 top = q.At(0.5f, 0.1f);
    FillShape(img, sdf::Star(top, q(0.1f), q(0.045f), 5), Paint::Solid(pal::goldLight));
  }
  // This pass reads back the finished pixels, so it has to stay after the last shape; a shape
  // drawn later would keep its full colour.
  if (!lit) {
    // Unlit: the badge greyed and sunk into the water.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        Color px = engine::FromRgba8(img.at(x, y));
        // The weights add up to 1, so white stays white and black stays black before the navy is
        // mixed in.
        const float grey = 0.3f * px.r + 0.55f * px.g + 0.15f * px.b;
        // Both ends of the blend carry the pixel's own alpha, which keeps the soft edge of the
        // badge as it was painted.
        const Color toned = Color::Lerp({grey, grey, grey, px.a}, pal::Alpha(pal::navy, px.a), 0.45f);
        img.at(x, y) = engine::ToRgba8(toned);
      }
  }
}

// Takes six hex digits in either case, with or without a leading '#'. An empty field, another
// length or a foreign character gives the fallback, so a damaged id still yields a picture.
Color ParseHex(std::string_view hex, Color fallback) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6) return fallback;
  uint32_t v = 0;
  for (char ch : hex) {
    const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                           : -1;
    if (d < 0) return fallback;
    // Each digit moves the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31. Six
    // digits fill 24 bits, so the value can't overflow.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return Rgb(v);
}

// The avatar: a sea creature of the description on a round badge of its background colour, with its
// eyes, mouth and accessory.
void Avatar(Pixmap& img, const std::vector<std::string>& f) {
  IconSquare q(img);
  // A field beyond the end of the list reads as empty text, so a short description falls back to
  // the default colours, eyes and mouth. The views point into f and must not outlive it.
  auto field = [&](size_t i) { return i < f.size() ? std::string_view(f[i]) : std::string_view{}; };
  const std::string_view creature = field(0);
  const Color body = ParseHex(field(1), pal::coral);
  const Color accent = ParseHex(field(2), pal::pearl);
  const Color disc = ParseHex(field(3), pal::teal);
  // Text that isn't a number gives 0, which means round eyes here and a smile for the mouth below.
  const int eyes = std::atoi(std::string(field(4)).c_str());
  const int mouth = std::atoi(std::string(field(5)).c_str());
  const std::string_view accessory = field(6);
  const Vector2 c = q.At(0.5f, 0.5f);
  FillShape(img, sdf::Circle(c, q(0.49f)),
            Paint::Radial(Color::Lerp(disc, pal::pearl, 0.35f), disc, q.At(0.35f, 0.3f), q(0.7f)));
  FillShape(img, sdf::Ring(c, q(0.47f), q(0.025f)), Paint::Solid(pal::Alpha(pal::pearl, 0.5f)));
  // The body shades from a lighter top to its own colour at the bottom. The same paint is used
  // again for the eyelids, so they blend into the head.
  const Paint fill = Paint::Linear(Color::Lerp(body, pal::pearl, 0.3f), body, q.At(0, 0.3f), q.At(0, 0.85f));
  // Each creature's branch moves this anchor to its own head. Eyes, mouth and accessory are placed
  // from it, so a new creature needs little more than its shapes and a face point.
  Vector2 face = q.At(0.5f, 0.5f);
  float eyeGap = 0.09f, eyeSize = 0.055f;
  if (creature == "crab") {
    // The claws go down before the shell, which then overlaps their inner edges.
    FillShape(img, sdf::Union(sdf::Circle(q.At(0.2f, 0.4f), q(0.1f)), sdf::Circle(q.At(0.8f, 0.4f), q(0.1f))),
              fill);
    FillShape(img, sdf::Ellipse(q.At(0.5f, 0.6f), {q(0.3f), q(0.2f)}), fill);
    face = q.At(0.5f, 0.56f);
  } else if (creature == "octopus") {
    // The arms fan out slightly: their tops run from 0.32 to 0.68 across and their tips from 0.28
    // to 0.70. The head is painted afterwards and hides where they start.
    for (int i = 0; i < 4; ++i)
      FillShape(img, sdf::Capsule(q.At(0.32f + 0.12f * i, 0.6f), q.At(0.28f + 0.14f * i, 0.86f), q(0.05f)),
                fill);
    FillShape(img, sdf::Circle(q.At(0.5f, 0.45f), q(0.25f)), fill);
    face = q.At(0.5f, 0.5f);
  } else if (creature == "turtle") {
    // The shell is a darker mix of the body colour and lies behind the head.
    FillShape(img, sdf::Ellipse(q.At(0.5f, 0.72f), {q(0.3f), q(0.14f)}),
              Paint::Solid(Color::Lerp(body, pal::ink, 0.35f)));
    FillShape(img, sdf::Circle(q.At(0.5f, 0.44f), q(0.22f)), fill);
    face = q.At(0.5f, 0.46f);
  } else if (creature == "seahorse") {
    FillShape(img, sdf::Capsule(q.At(0.52f, 0.5f), q.At(0.46f, 0.84f), q(0.1f)), fill);
    FillShape(img, sdf::Capsule(q.At(0.5f, 0.4f), q.At(0.7f, 0.46f), q(0.06f)), fill);
    FillShape(img, sdf::Circle(q.At(0.46f, 0.38f), q(0.16f)), fill);
    face = q.At(0.44f, 0.38f);
    // The seahorse's head is narrow, so its eyes move closer together.
    eyeGap = 0.06f;
  } else if (creature == "jellyfish") {
    for (int i = 0; i < 4; ++i)
      FillShape(img, sdf::Capsule(q.At(0.35f + 0.1f * i, 0.55f), q.At(0.35f + 0.1f * i, 0.84f), q(0.025f)),
                Paint::Solid(pal::Alpha(accent, 0.85f)));
    // The box keeps just the upper part of the circle, which makes the bell; it is painted over
    // the upper ends of the tentacles.
    FillShape(img,
              sdf::Intersect(sdf::Circle(q.At(0.5f, 0.56f), q(0.28f)),
                             sdf::RoundedBox(q.At(0.5f, 0.3f), {q(0.3f), q(0.26f)}, 0)),
              fill);
    face = q.At(0.5f, 0.44f);
  } else if (creature == "starfish") {
    FillShape(img, sdf::Star(q.At(0.5f, 0.54f), q(0.38f), q(0.17f), 5), fill);
    face = q.At(0.5f, 0.52f);
    eyeSize = 0.045f;
  } else if (creature == "whale") {
    // The tail comes first so that the body covers its joint, and the pale belly comes last.
    FillShape(img, sdf::Polygon({q.At(0.78f, 0.52f), q.At(0.94f, 0.36f), q.At(0.92f, 0.62f)}), fill);
    FillShape(img, sdf::Ellipse(q.At(0.46f, 0.56f), {q(0.34f), q(0.24f)}), fill);
    FillShape(img, sdf::Ellipse(q.At(0.44f, 0.7f), {q(0.24f), q(0.09f)}),
              Paint::Solid(pal::Alpha(accent, 0.7f)));
    face = q.At(0.38f, 0.52f);
  } else {  // a fish
    FillShape(img, sdf::Polygon({q.At(0.7f, 0.52f), q.At(0.92f, 0.32f), q.At(0.92f, 0.72f)}), fill);
    FillShape(img, sdf::Ellipse(q.At(0.44f, 0.52f), {q(0.3f), q(0.22f)}), fill);
    face = q.At(0.38f, 0.5f);
  }
  // Eyes: round, sleepy (half-lidded), a wink, big.
  const float r = q(eyes == 3 ? eyeSize * 1.35f : eyeSize);
  // The side is -1 for the left eye and 1 for the right one, and it mirrors the offset from the
  // face.
  for (int side = -1; side <= 1; side += 2) {
    const Vector2 e{face.x + side * q(eyeGap), face.y - q(0.05f)};
    // The wink closes the right eye alone: a line two radii long replaces it, and the rest of the
    // eye is skipped.
    if (eyes == 2 && side == 1) {
      FillShape(img, sdf::Capsule({e.x - r, e.y}, {e.x + r, e.y}, q(0.012f)), Paint::Solid(pal::ink));
      continue;
    }
    FillShape(img, sdf::Circle(e, r), Paint::Solid(pal::pearl));
    FillShape(img, sdf::Circle({e.x, e.y + r * 0.15f}, r * 0.6f), Paint::Solid(pal::ink));
    // The lid is a box in the body's paint over the upper part of the eye. It has to follow the
    // white and the pupil or they would cover it.
    if (eyes == 1) FillShape(img, sdf::RoundedBox({e.x, e.y - r * 0.55f}, {r * 1.1f, r * 0.5f}, 0), fill);
  }
  // Mouth: a smile, open, a tongue, neutral.
  const Vector2 m{face.x, face.y + q(0.07f)};
  // Values 1 and 2 share the open mouth, and 2 adds the tongue on top.
  if (mouth == 1 || mouth == 2) {
    FillShape(img, sdf::Ellipse(m, {q(0.04f), q(0.03f)}), Paint::Solid(pal::ink));
    if (mouth == 2) FillShape(img, sdf::Circle({m.x, m.y + q(0.02f)}, q(0.02f)), Paint::Solid(pal::coral));
  } else if (mouth == 3) {
    FillShape(img, sdf::Capsule({m.x - q(0.035f), m.y}, {m.x + q(0.035f), m.y}, q(0.01f)),
              Paint::Solid(pal::ink));
  } else {
    // Whatever isn't 1, 2 or 3 gets the smile. It is the lower arc of a ring, cut out by a box
    // below the ring's centre.
    FillShape(img,
              sdf::Intersect(sdf::Ring({m.x, m.y - q(0.03f)}, q(0.045f), q(0.012f)),
                             sdf::RoundedBox({m.x, m.y + q(0.02f)}, {q(0.06f), q(0.03f)}, 0)),
              Paint::Solid(pal::ink));
  }
  // Headwear hangs 0.2 above the face anchor and so follows the creature: a fish with its face at
  // 0.5 wears its crown around 0.3. Empty or unknown accessory text matches no branch and adds
  // nothing.
  const Vector2 top{face.x, face.y - q(0.2f)};
  if (accessory == "crown") {
    FillShape(img,
              sdf::Polygon({{top.x - q(0.1f), top.y + q(0.04f)},
                            {top.x - q(0.1f), top.y - q(0.05f)},
                            {top.x - q(0.05f), top.y},
                            {top.x, top.y - q(0.07f)},
                            {top.x + q(0.05f), top.y},
                            {top.x + q(0.1f), top.y - q(0.05f)},
                            {top.x + q(0.1f), top.y + q(0.04f)}}),
              Paint::Solid(pal::gold));
  } else if (accessory == "bow") {
    FillShape(img,
              sdf::Union(sdf::Circle({top.x - q(0.05f), top.y}, q(0.045f)),
                         sdf::Circle({top.x + q(0.05f), top.y}, q(0.045f))),
              Paint::Solid(accent));
  } else if (accessory == "cap") {
    FillShape(img,
              sdf::Intersect(sdf::Circle({top.x, top.y + q(0.04f)}, q(0.12f)),
                             sdf::RoundedBox({top.x, top.y - q(0.02f)}, {q(0.14f), q(0.06f)}, 0)),
              Paint::Solid(accent));
  } else if (accessory == "glasses") {
    // The rings take the eyes' own centres and radius, so they widen along with the big eyes.
    for (int side = -1; side <= 1; side += 2)
      FillShape(img, sdf::Ring({face.x + side * q(eyeGap), face.y - q(0.05f)}, r * 1.3f, q(0.012f)),
                Paint::Solid(pal::ink));
  } else if (accessory == "flower") {
    const Vector2 p{top.x + q(0.1f), top.y + q(0.02f)};
    FillShape(img, sdf::Star(p, q(0.06f), q(0.035f), 5), Paint::Solid(accent));
    FillShape(img, sdf::Circle(p, q(0.02f)), Paint::Solid(pal::gold));
  } else if (accessory == "headphones") {
    // The headband is the upper arc of a ring around the face, and the two cups then cover its
    // ends.
    FillShape(img,
              sdf::Intersect(sdf::Ring({face.x, face.y}, q(0.2f), q(0.02f)),
                             sdf::RoundedBox({face.x, face.y - q(0.12f)}, {q(0.22f), q(0.12f)}, 0)),
              Paint::Solid(accent));
    for (int side = -1; side <= 1; side += 2)
      FillShape(img, sdf::Circle({face.x + side * q(0.2f), face.y}, q(0.045f)), Paint::Solid(accent));
  } else if (accessory == "star") {
    FillShape(img, sdf::Star({top.x + q(0.12f), top.y}, q(0.06f), q(0.025f), 5),
              Paint::Solid(pal::goldLight));
  }
}

// Places outside 1 to 3 take the nearest medal: 0 gives gold and 5 gives bronze.
void Medal(Pixmap& img, int place) {
  IconSquare q(img);
  static const std::array<Metal, 3> kMedals{
      {{Rgb(0xFFE08A), Rgb(0xC4841D)}, {Rgb(0xF1F5F8), Rgb(0x8797A6)}, {Rgb(0xF2B27A), Rgb(0x9A5A2A)}}};
  const Metal m = kMedals[static_cast<size_t>(std::clamp(place, 1, 3) - 1)];
  // The two ribbon strips lean toward each other and cross, teal over coral. They end at 0.45 down
  // the icon while the disc begins at 0.30, so painting the disc afterwards hides the loose ends.
  FillShape(img, sdf::Polygon({q.At(0.3f, 0), q.At(0.45f, 0), q.At(0.55f, 0.45f), q.At(0.4f, 0.45f)}),
            Paint::Solid(pal::coral));
  FillShape(img, sdf::Polygon({q.At(0.7f, 0), q.At(0.55f, 0), q.At(0.45f, 0.45f), q.At(0.6f, 0.45f)}),
            Paint::Solid(pal::teal));
  const Vector2 c = q.At(0.5f, 0.64f);
  // The dark disc is 0.06 wider in radius than the face laid over it, and that difference shows as
  // the rim.
  FillShape(img, sdf::Circle(c, q(0.34f)), Paint::Solid(m.dark));
  FillShape(img, sdf::Circle(c, q(0.28f)), Paint::Radial(m.light, m.dark, q.At(0.42f, 0.55f), q(0.4f)));
  FillShape(img, sdf::Star(c, q(0.16f), q(0.07f), 5), Paint::Solid(pal::Alpha(pal::pearl, 0.8f)));
}

// The crab's parts, painted facing the viewer.
constexpr Color kShell = Rgb(0xF26B5B);
constexpr Color kShellDark = Rgb(0xC84545);

void CrabBody(Pixmap& img) {
  IconSquare q(img);
  FillShape(img, sdf::Ellipse(q.At(0.5f, 0.55f), {q(0.48f), q(0.34f)}),
            Paint::Radial(Rgb(0xFF9A86), kShellDark, q.At(0.42f, 0.4f), q(0.6f)));
  // The spots follow the curve of the shell: the middle one sits at 0.42 down the icon, the outer
  // two at 0.48.
  for (float u : {0.3f, 0.5f, 0.7f})
    FillShape(img, sdf::Circle(q.At(u, 0.42f + std::abs(u - 0.5f) * 0.3f), q(0.035f)),
              Paint::Solid(pal::Alpha(pal::pearl, 0.35f)));
  // A smile.
  FillShape(img,
            sdf::Intersect(sdf::Ring(q.At(0.5f, 0.56f), q(0.14f), q(0.02f)),
                           sdf::RoundedBox(q.At(0.5f, 0.7f), {q(0.2f), q(0.08f)}, 0)),
            Paint::Solid(pal::ink));
}

void CrabClaw(Pixmap& img) {
  IconSquare q(img);
  // A pincer: a round claw with a V cut from its top, on an arm down to the body.
  const Sdf claw = sdf::Subtract(sdf::Circle(q.At(0.5f, 0.42f), q(0.38f)),
                                 sdf::Polygon({q.At(0.52f, 0.46f), q.At(0.32f, -0.05f), q.At(0.8f, -0.05f)}));
  // The arm runs to the lower edge of the picture so that the claw can meet the body without a
  // gap. The V above reaches past the top edge, which leaves the pincer open.
  FillShape(img, sdf::Union(claw, sdf::Capsule(q.At(0.5f, 0.6f), q.At(0.5f, 1), q(0.11f))),
            Paint::Radial(Rgb(0xFF9A86), kShell, q.At(0.4f, 0.3f), q(0.6f)));
}

// Stalk, white, pupil and glint are stacked in that order. Both eye bones use this one picture, so
// the pupil's shift to the right makes the two eyes look the same way.
void CrabEye(Pixmap& img) {
  IconSquare q(img);
  FillShape(img, sdf::Capsule(q.At(0.5f, 0.5f), q.At(0.5f, 1), q(0.1f)), Paint::Solid(kShellDark));
  FillShape(img, sdf::Circle(q.At(0.5f, 0.32f), q(0.3f)), Paint::Solid(pal::pearl));
  FillShape(img, sdf::Circle(q.At(0.55f, 0.36f), q(0.17f)), Paint::Solid(pal::ink));
  FillShape(img, sdf::Circle(q.At(0.6f, 0.28f), q(0.06f)), Paint::Solid(pal::pearl));
}

void CrabLegs(Pixmap& img) {
  IconSquare q(img);
  for (int side = -1; side <= 1; side += 2)
    for (int i = 0; i < 3; ++i) {
      // The three legs of a side start at 0.25, 0.43 and 0.61 down the icon, and each ends 0.2
      // lower.
      const float y = 0.25f + 0.18f * i;
      FillShape(img,
                sdf::Capsule(q.At(0.5f + side * 0.1f, y), q.At(0.5f + side * 0.46f, y + 0.2f), q(0.035f)),
                Paint::Solid(kShellDark));
    }
}

// Splits the argument at its first dot into a kind and the rest. For "tier.3.off" the kind is
// "tier" and the rest "3.off"; atoi stops at the second dot and gives 3, and the ".off" suffix
// selects the dimmed badge. An unknown kind or crab part leaves the image as it came.
void PaintLeague(Pixmap& img, const engine::SpriteRequest& r) {
  const std::string_view arg = r.argument;
  const size_t dot = arg.find('.');
  const std::string_view kind = arg.substr(0, dot);
  // Without a dot the rest is empty and the number becomes 0, which the tier and medal painters
  // clamp to their first entry.
  const std::string_view rest = dot == std::string_view::npos ? std::string_view{} : arg.substr(dot + 1);
  const int n = std::atoi(std::string(rest).c_str());
  if (kind == "tier") return TierBadge(img, n, rest.find(".off") == std::string_view::npos);
  if (kind == "avatar") return Avatar(img, engine::Split(rest, '.'));
  if (kind == "medal") return Medal(img, n);
  if (kind != "crab") return;
  if (rest == "body") return CrabBody(img);
  if (rest == "claw") return CrabClaw(img);
  if (rest == "eye") return CrabEye(img);
  if (rest == "legs") return CrabLegs(img);
}

using Keys = std::vector<Vector2>;

// The crab's moves: each idle loop and each one-shot is a variation of a wave, a clap, a hop and a look.
SkeletonData MakeCrab() {
  // These values serve as indices into the bone list below, both for parents and for timelines. A
  // bone added to one must be added to the other at the same position.
  enum { Root, Legs, Body, EyeL, EyeR, ClawL, ClawR };
  // Parents stand before their children. The left and right parts mirror each other: the sign of x
  // changes, and for the claws the sign of the last number too.
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"Legs", Root, "league:crab.legs", {0, -0.12f}, {0.9f, 0.5f}},
      {"Body", Root, "league:crab.body", {0, -0.05f}, {0.7f, 0.5f}},
      {"EyeL", Body, "league:crab.eye", {-0.1f, 0.2f}, {0.14f, 0.24f}, {0.5f, 0}},
      {"EyeR", Body, "league:crab.eye", {0.1f, 0.2f}, {0.14f, 0.24f}, {0.5f, 0}},
      {"ClawL", Root, "league:crab.claw", {-0.3f, -0.02f}, {0.26f, 0.36f}, {0.5f, 0}, 25},
      {"ClawR", Root, "league:crab.claw", {0.3f, -0.02f}, {0.26f, 0.36f}, {0.5f, 0}, -25},
  };
  std::vector<SkeletonAnimationData> animations;
  for (int n = 1; n <= kCrabAnimations; ++n) {
    // The remainders vary tempo and swing: n = 4 gives a beat of 1.6 and a sway of 6. The pair
    // repeats after 15, so loops 16 to 18 move like loops 1 to 3.
    const float beat = 1.2f + 0.1f * (n % 5);
    const float sway = 4.f + 2.f * (n % 3);
    // Each track ends on the value it starts with, so the loop closes without a jump. The eyes
    // stay open for most of the beat and blink between 0.8 and 0.9 of it.
    animations.push_back(
        {engine::Format("static{0}", n),
         beat,
         {},
         {{Root, BoneChannel::translateY, Keys{{0, 0}, {beat / 2, 0.02f}, {beat, 0}}},
          {ClawL, BoneChannel::rotate, Keys{{0, 0}, {beat / 2, sway}, {beat, 0}}},
          {ClawR, BoneChannel::rotate, Keys{{0, 0}, {beat / 2, -sway}, {beat, 0}}},
          {EyeL, BoneChannel::scaleY, Keys{{0, 1}, {beat * 0.8f, 1}, {beat * 0.85f, 0.4f}, {beat * 0.9f, 1}}},
          {EyeR, BoneChannel::scaleY,
           Keys{{0, 1}, {beat * 0.8f, 1}, {beat * 0.85f, 0.4f}, {beat * 0.9f, 1}}}}});
    const float d = 1.0f + 0.05f * (n % 4);
    // Later moves swing wider, from 23 for n = 1 to 74 for n = 18.
    const float wave = 20.f + 3.f * n;
    std::vector<BoneTimeline> moves;
    if (n % 3 == 1) {  // both claws up and a clap
      // The claws mirror each other and dip back by 15 for the clap: with n = 1 the left one goes
      // 0, -23, -8, 0.
      moves = {{ClawL, BoneChannel::rotate, Keys{{0, 0}, {d * 0.3f, -wave}, {d * 0.5f, -wave + 15}, {d, 0}}},
               {ClawR, BoneChannel::rotate, Keys{{0, 0}, {d * 0.3f, wave}, {d * 0.5f, wave - 15}, {d, 0}}}};
    } else if (n % 3 == 2) {  // a hop
      // The crab sinks a little before it leaps, and the legs squash and stretch at the same
      // moments.
      moves = {{Root, BoneChannel::translateY,
                Keys{{0, 0}, {d * 0.2f, -0.03f}, {d * 0.5f, 0.12f}, {d * 0.8f, 0}, {d, 0}}},
               {Legs, BoneChannel::scaleY, Keys{{0, 1}, {d * 0.2f, 0.8f}, {d * 0.5f, 1.1f}, {d, 1}}}};
    } else {  // one claw waves
      moves = {{ClawR, BoneChannel::rotate,
                Keys{{0, 0}, {d * 0.25f, wave}, {d * 0.5f, wave / 2}, {d * 0.75f, wave}, {d, 0}}}};
    }
    // The body swell is added to all three kinds of move. Like the other tracks it returns to rest
    // at d, so an idle loop can follow without a jump.
    moves.push_back({Body, BoneChannel::scaleX, Keys{{0, 1}, {d / 2, 1.05f}, {d, 1}}});
    animations.push_back({engine::Format("animation{0}", n), d, {}, std::move(moves)});
  }
  return SkeletonData(std::move(bones), std::move(animations));
}

}  // namespace

// The tier goes into the id unchecked, and the painter clamps it. Tier 7 gives "league:tier.7", or
// "league:tier.7.off" when unlit.
std::string TierIconSprite(int tierId, bool lit) {
  return engine::Format("league:tier.{0}{1}", tierId, lit ? "" : ".off");
}

// Writes the seven fields in the order in which Avatar reads them back. A dot separates the
// fields, so a dot inside a value would shift those after it. The '#' of a colour is dropped, and
// ParseHex accepts it without.
std::string AvatarSprite(const AvatarDescription& look) {
  auto hex = [](const std::string& c) { return c.empty() || c.front() != '#' ? c : c.substr(1); };
  return engine::Format("league:avatar.{0}.{1}.{2}.{3}.{4}.{5}.{6}", look.creature, hex(look.bodyColor),
                        hex(look.accentColor), hex(look.backgroundColor), look.eyes, look.mouth,
                        look.accessory);
}

// Mixes the traits by different remainders. Index 9 gives a crab, the fourth body colour, the
// second disc, sleepy eyes and a smile. The looks repeat after 96, and a negative index counts as
// 0.
std::string AvatarSprite(int index) {
  static const char* const kCreatures[] = {"fish",     "crab",      "octopus",  "turtle",
                                           "seahorse", "jellyfish", "starfish", "whale"};
  static const char* const kColours[] = {"#F26B5B", "#F5B942", "#7FD6C8", "#F7B8A8", "#B9D77A", "#D7B0FF"};
  static const char* const kDiscs[] = {"#2C6FB8", "#1B8A8F", "#C8557A", "#D08A2C"};
  const int i = std::max(index, 0);
  AvatarDescription look;
  look.creature = kCreatures[i % 8];
  look.bodyColor = kColours[i % 6];
  look.backgroundColor = kDiscs[(i / 8) % 4];
  look.eyes = i % 4;
  look.mouth = (i / 2) % 4;
  return AvatarSprite(look);
}

std::string MedalSprite(int place) {
  return engine::Format("league:medal.{0}", place);
}

// Built at the first call and kept for the life of the program, so callers may hold the reference.
// It stores sprite ids and no pictures.
const SkeletonData& CrabSkeleton() {
  static const SkeletonData crab = MakeCrab();
  return crab;
}

// The check makes repeated calls harmless, so each builder that needs the art can simply call this
// first.
void RegisterLeagueArt() {
  engine::SpriteArt& art = engine::Art();
  if (!art.Has("league")) art.Register("league", PaintLeague, true);
}

}  // namespace tg
