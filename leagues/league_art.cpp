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
#include "ui/skeleton_animation_state.h"

namespace tg {

namespace {

using engine::Color;
using engine::FillShape;
using engine::IconSquare;
using engine::Paint;
using engine::Pixmap;
using engine::Sdf;
using engine::Vector2;
namespace pal = engine::palette;
namespace sdf = engine::sdf;

constexpr Color Hex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, a};
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The metal of a tier: light and dark of its face; the ladder runs bronze, silver, gold, then the sea's
// gems.
struct Metal {
  Color light, dark;
};

Metal MetalOf(int tier) {
  static const std::array<Metal, 11> kMetals{{
      {Hex(0xE9A46A), Hex(0x8A4F26)},  // bronze
      {Hex(0xE8EEF2), Hex(0x7D8C99)},  // silver
      {Hex(0xFFE08A), Hex(0xC4841D)},  // gold
      {Hex(0x9CF0C0), Hex(0x1F8A57)},  // emerald
      {Hex(0x9CD8FF), Hex(0x1F5FB8)},  // sapphire
      {Hex(0xD7B0FF), Hex(0x6A3CB8)},  // amethyst
      {Hex(0xFF9C9C), Hex(0xB01E3C)},  // ruby
      {Hex(0xFFF4E0), Hex(0xC9A97A)},  // pearl
      {Hex(0x9FFFF0), Hex(0x138C8C)},  // aquamarine
      {Hex(0xFFC4F0), Hex(0xB0308A)},  // coral
      {Hex(0xFFFFFF), Hex(0x3A4FD0)},  // the crown of the sea
  }};
  return kMetals[static_cast<size_t>(std::clamp(tier, 1, 11) - 1)];
}

// A scalloped shell badge with as many pearls on its rim as the tier's rank (up to five, then a crown).
void TierBadge(Pixmap& img, int tier, bool lit) {
  IconSquare q(img);
  const Metal m = MetalOf(tier);
  const Vector2 c = q.At(0.5f, 0.52f);
  const Sdf shell = sdf::Star(c, q(0.44f), q(0.39f), 12);
  FillShape(img, sdf::Grow(shell, q(0.02f)), Paint::Solid(pal::Alpha(pal::ink, 0.6f)));
  FillShape(img, shell, Paint::Radial(m.light, m.dark, q.At(0.38f, 0.32f), q(0.6f)));
  FillShape(img, sdf::Ring(c, q(0.3f), q(0.025f)), Paint::Solid(pal::Alpha(m.dark, 0.9f)));
  // The ribs of the shell fan from the hinge.
  const Vector2 hinge = q.At(0.5f, 0.86f);
  for (int i = -2; i <= 2; ++i) {
    const float a = i * 0.32f;
    FillShape(img,
              sdf::Intersect(sdf::Circle(c, q(0.28f)),
                             sdf::Capsule(hinge, {hinge.x + std::sin(a) * q(0.7f), hinge.y - std::cos(a) * q(0.7f)},
                                          q(0.03f))),
              Paint::Solid(pal::Alpha(m.light, 0.75f)));
  }
  const int pearls = std::min(tier, 5);
  for (int i = 0; i < pearls; ++i) {
    const float a = (i - (pearls - 1) / 2.f) * 0.42f;
    const Vector2 p{c.x + std::sin(a) * q(0.36f), c.y - std::cos(a) * q(0.36f)};
    FillShape(img, sdf::Circle(p, q(0.055f)), Paint::Radial(pal::pearl, m.light, p, q(0.06f)));
  }
  if (tier > 5) {
    const Vector2 top = q.At(0.5f, 0.1f);
    FillShape(img, sdf::Star(top, q(0.1f), q(0.045f), 5), Paint::Solid(pal::goldLight));
  }
  if (!lit) {
    // Unlit: the badge greyed and sunk into the water.
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        Color px = engine::FromRgba8(img.at(x, y));
        const float grey = 0.3f * px.r + 0.55f * px.g + 0.15f * px.b;
        img.at(x, y) = engine::ToRgba8(Mix({grey, grey, grey, px.a}, pal::Alpha(pal::navy, px.a), 0.45f));
      }
  }
}

// The avatar: a disc of its colour with one of six sea creatures; ids run creature first, then colour.
void Avatar(Pixmap& img, int id) {
  IconSquare q(img);
  static const std::array<Color, 4> kDiscs{Hex(0x2C6FB8), Hex(0x1B8A8F), Hex(0xC8557A), Hex(0xD08A2C)};
  static const std::array<Color, 6> kBodies{Hex(0xF26B5B), Hex(0xF5B942), Hex(0x7FD6C8),
                                            Hex(0xF7B8A8), Hex(0xB9D77A), Hex(0xD7B0FF)};
  const int creature = id % 6;
  const Color disc = kDiscs[static_cast<size_t>((id / 6) % 4)];
  const Color body = kBodies[static_cast<size_t>((creature + id / 6) % 6)];
  const Vector2 c = q.At(0.5f, 0.5f);
  FillShape(img, sdf::Circle(c, q(0.49f)), Paint::Radial(Mix(disc, pal::pearl, 0.35f), disc, q.At(0.35f, 0.3f),
                                                         q(0.7f)));
  const Paint fill = Paint::Linear(Mix(body, pal::pearl, 0.3f), body, q.At(0, 0.3f), q.At(0, 0.8f));
  auto eye = [&](Vector2 p, float r) {
    FillShape(img, sdf::Circle(p, r), Paint::Solid(pal::pearl));
    FillShape(img, sdf::Circle({p.x + r * 0.2f, p.y + r * 0.1f}, r * 0.6f), Paint::Solid(pal::ink));
  };
  switch (creature) {
    case 0:  // a fish
      FillShape(img, sdf::Polygon({q.At(0.68f, 0.5f), q.At(0.9f, 0.32f), q.At(0.9f, 0.68f)}), fill);
      FillShape(img, sdf::Ellipse(q.At(0.44f, 0.5f), {q(0.28f), q(0.2f)}), fill);
      eye(q.At(0.32f, 0.45f), q(0.06f));
      break;
    case 1:  // a crab
      FillShape(img, sdf::Union(sdf::Circle(q.At(0.22f, 0.38f), q(0.1f)), sdf::Circle(q.At(0.78f, 0.38f), q(0.1f))),
                fill);
      FillShape(img, sdf::Ellipse(q.At(0.5f, 0.6f), {q(0.3f), q(0.2f)}), fill);
      eye(q.At(0.42f, 0.48f), q(0.06f));
      eye(q.At(0.58f, 0.48f), q(0.06f));
      break;
    case 2:  // an octopus
      for (int i = 0; i < 4; ++i)
        FillShape(img, sdf::Capsule(q.At(0.32f + 0.12f * i, 0.6f), q.At(0.28f + 0.14f * i, 0.84f), q(0.05f)),
                  fill);
      FillShape(img, sdf::Ellipse(q.At(0.5f, 0.46f), {q(0.24f), q(0.24f)}), fill);
      eye(q.At(0.42f, 0.48f), q(0.055f));
      eye(q.At(0.58f, 0.48f), q(0.055f));
      break;
    case 3:  // a sea star
      FillShape(img, sdf::Star(c, q(0.36f), q(0.16f), 5), fill);
      eye(q.At(0.44f, 0.47f), q(0.05f));
      eye(q.At(0.56f, 0.47f), q(0.05f));
      break;
    case 4:  // a turtle
      FillShape(img, sdf::Circle(q.At(0.78f, 0.5f), q(0.1f)), fill);
      FillShape(img, sdf::Ellipse(c, {q(0.28f), q(0.22f)}), Paint::Solid(Mix(body, pal::ink, 0.35f)));
      FillShape(img, sdf::Ellipse(c, {q(0.2f), q(0.15f)}), fill);
      eye(q.At(0.8f, 0.47f), q(0.035f));
      break;
    default:  // a jellyfish
      for (int i = 0; i < 3; ++i)
        FillShape(img, sdf::Capsule(q.At(0.38f + 0.12f * i, 0.52f), q.At(0.38f + 0.12f * i, 0.82f), q(0.03f)),
                  Paint::Solid(pal::Alpha(body, 0.8f)));
      FillShape(img, sdf::Intersect(sdf::Circle(q.At(0.5f, 0.55f), q(0.28f)),
                                    sdf::RoundedBox(q.At(0.5f, 0.3f), {q(0.3f), q(0.25f)}, 0)),
                fill);
      eye(q.At(0.43f, 0.45f), q(0.045f));
      eye(q.At(0.57f, 0.45f), q(0.045f));
      break;
  }
}

void Medal(Pixmap& img, int place) {
  IconSquare q(img);
  static const std::array<Metal, 3> kMedals{{{Hex(0xFFE08A), Hex(0xC4841D)},
                                             {Hex(0xF1F5F8), Hex(0x8797A6)},
                                             {Hex(0xF2B27A), Hex(0x9A5A2A)}}};
  const Metal m = kMedals[static_cast<size_t>(std::clamp(place, 1, 3) - 1)];
  FillShape(img, sdf::Polygon({q.At(0.3f, 0), q.At(0.45f, 0), q.At(0.55f, 0.45f), q.At(0.4f, 0.45f)}),
            Paint::Solid(pal::coral));
  FillShape(img, sdf::Polygon({q.At(0.7f, 0), q.At(0.55f, 0), q.At(0.45f, 0.45f), q.At(0.6f, 0.45f)}),
            Paint::Solid(pal::teal));
  const Vector2 c = q.At(0.5f, 0.64f);
  FillShape(img, sdf::Circle(c, q(0.34f)), Paint::Solid(m.dark));
  FillShape(img, sdf::Circle(c, q(0.28f)), Paint::Radial(m.light, m.dark, q.At(0.42f, 0.55f), q(0.4f)));
  FillShape(img, sdf::Star(c, q(0.16f), q(0.07f), 5), Paint::Solid(pal::Alpha(pal::pearl, 0.8f)));
}

// The crab's parts, painted facing the viewer.
constexpr Color kShell = Hex(0xF26B5B);
constexpr Color kShellDark = Hex(0xC84545);

void CrabBody(Pixmap& img) {
  IconSquare q(img);
  FillShape(img, sdf::Ellipse(q.At(0.5f, 0.55f), {q(0.48f), q(0.34f)}),
            Paint::Radial(Hex(0xFF9A86), kShellDark, q.At(0.42f, 0.4f), q(0.6f)));
  for (float u : {0.3f, 0.5f, 0.7f})
    FillShape(img, sdf::Circle(q.At(u, 0.42f + std::abs(u - 0.5f) * 0.3f), q(0.035f)),
              Paint::Solid(pal::Alpha(pal::pearl, 0.35f)));
  // A smile.
  FillShape(img, sdf::Intersect(sdf::Ring(q.At(0.5f, 0.56f), q(0.14f), q(0.02f)),
                                sdf::RoundedBox(q.At(0.5f, 0.7f), {q(0.2f), q(0.08f)}, 0)),
            Paint::Solid(pal::ink));
}

void CrabClaw(Pixmap& img) {
  IconSquare q(img);
  const Sdf claw = sdf::Subtract(sdf::Circle(q.At(0.5f, 0.42f), q(0.4f)),
                                 sdf::Polygon({q.At(0.5f, 0.4f), q.At(0.78f, -0.1f), q.At(1.1f, 0.2f)}));
  FillShape(img, sdf::Union(claw, sdf::Capsule(q.At(0.5f, 0.6f), q.At(0.5f, 1), q(0.11f))),
            Paint::Radial(Hex(0xFF9A86), kShell, q.At(0.4f, 0.3f), q(0.6f)));
}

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
      const float y = 0.25f + 0.18f * i;
      FillShape(img, sdf::Capsule(q.At(0.5f + side * 0.1f, y), q.At(0.5f + side * 0.46f, y + 0.2f), q(0.035f)),
                Paint::Solid(kShellDark));
    }
}

void PaintLeague(Pixmap& img, const engine::SpriteRequest& r) {
  const std::string_view arg = r.argument;
  const size_t dot = arg.find('.');
  const std::string_view kind = arg.substr(0, dot);
  const std::string_view rest = dot == std::string_view::npos ? std::string_view{} : arg.substr(dot + 1);
  const int n = std::atoi(std::string(rest).c_str());
  if (kind == "tier") return TierBadge(img, n, rest.find(".off") == std::string_view::npos);
  if (kind == "avatar") return Avatar(img, n);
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
  enum { Root, Legs, Body, EyeL, EyeR, ClawL, ClawR };
  std::vector<SkeletonBone> bones{
      {"Root", -1, "", {0, 0}, {1, 1}},
      {"Legs", Root, "league:crab.legs", {0, -0.12f}, {0.9f, 0.5f}},
      {"Body", Root, "league:crab.body", {0, -0.05f}, {0.7f, 0.5f}},
      {"EyeL", Body, "league:crab.eye", {-0.1f, 0.2f}, {0.14f, 0.24f}, {0.5f, 0}},
      {"EyeR", Body, "league:crab.eye", {0.1f, 0.2f}, {0.14f, 0.24f}, {0.5f, 0}},
      {"ClawL", Root, "league:crab.claw", {-0.36f, 0.1f}, {0.28f, 0.34f}, {0.5f, 0}, 20},
      {"ClawR", Root, "league:crab.claw", {0.36f, 0.1f}, {0.28f, 0.34f}, {0.5f, 0}, -20},
  };
  std::vector<SkeletonAnimationData> animations;
  for (int n = 1; n <= kCrabAnimations; ++n) {
    const float beat = 1.2f + 0.1f * (n % 5);
    const float sway = 4.f + 2.f * (n % 3);
    animations.push_back({engine::Format("static{0}", n),
                          beat,
                          {},
                          {{Root, BoneChannel::translateY, Keys{{0, 0}, {beat / 2, 0.02f}, {beat, 0}}},
                           {ClawL, BoneChannel::rotate, Keys{{0, 0}, {beat / 2, sway}, {beat, 0}}},
                           {ClawR, BoneChannel::rotate, Keys{{0, 0}, {beat / 2, -sway}, {beat, 0}}},
                           {EyeL, BoneChannel::scaleY, Keys{{0, 1}, {beat * 0.8f, 1}, {beat * 0.85f, 0.4f},
                                                            {beat * 0.9f, 1}}},
                           {EyeR, BoneChannel::scaleY, Keys{{0, 1}, {beat * 0.8f, 1}, {beat * 0.85f, 0.4f},
                                                            {beat * 0.9f, 1}}}}});
    const float d = 1.0f + 0.05f * (n % 4);
    const float wave = 20.f + 3.f * n;
    std::vector<BoneTimeline> moves;
    if (n % 3 == 1) {  // both claws up and a clap
      moves = {{ClawL, BoneChannel::rotate, Keys{{0, 0}, {d * 0.3f, -wave}, {d * 0.5f, -wave + 15}, {d, 0}}},
               {ClawR, BoneChannel::rotate, Keys{{0, 0}, {d * 0.3f, wave}, {d * 0.5f, wave - 15}, {d, 0}}}};
    } else if (n % 3 == 2) {  // a hop
      moves = {{Root, BoneChannel::translateY, Keys{{0, 0}, {d * 0.2f, -0.03f}, {d * 0.5f, 0.12f}, {d * 0.8f, 0},
                                                    {d, 0}}},
               {Legs, BoneChannel::scaleY, Keys{{0, 1}, {d * 0.2f, 0.8f}, {d * 0.5f, 1.1f}, {d, 1}}}};
    } else {  // one claw waves
      moves = {{ClawR, BoneChannel::rotate,
                Keys{{0, 0}, {d * 0.25f, wave}, {d * 0.5f, wave / 2}, {d * 0.75f, wave}, {d, 0}}}};
    }
    moves.push_back({Body, BoneChannel::scaleX, Keys{{0, 1}, {d / 2, 1.05f}, {d, 1}}});
    animations.push_back({engine::Format("animation{0}", n), d, {}, std::move(moves)});
  }
  return SkeletonData(std::move(bones), std::move(animations));
}

}  // namespace

std::string TierIconSprite(int tierId, bool lit) {
  return engine::Format("league:tier.{0}{1}", tierId, lit ? "" : ".off");
}

std::string AvatarSprite(int avatarId) {
  return engine::Format("league:avatar.{0}", std::clamp(avatarId, 0, kAvatarCount - 1));
}

std::string MedalSprite(int place) {
  return engine::Format("league:medal.{0}", place);
}

const SkeletonData& CrabSkeleton() {
  static const SkeletonData crab = MakeCrab();
  return crab;
}

void RegisterLeagueArt() {
  engine::SpriteArt& art = engine::Art();
  if (!art.Has("league")) art.Register("league", PaintLeague, true);
}

}  // namespace tg
