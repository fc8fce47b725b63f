/*
 * Paints sprites procedurally from text ids of the form "name" or "name:argument". Find picks the
 * recipe, RequestOf separates the argument, and the recipe layers shapes from back to front on a
 * cleared image, with sizes taken mostly from the image's dimensions. SpriteArt::Paint does this
 * in one go; SpritePaintJob does it in bands of rows through PaintRows, so a recipe runs again for
 * each band and must give the same pixels every time.
 */
#include "engine/art/sprite_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/art/palette.h"
#include "engine/ui/rich_text.h"

namespace engine {

namespace {

// Reads a number from the start of the argument. A missing or unreadable one gives the fallback,
// one out of range is clamped, and text after the number is ignored: "0.3x" reads as 0.3.
float ArgFraction(const SpriteRequest& r, float fallback, float lo, float hi) {
  if (r.argument.empty()) return fallback;
  float v = fallback;
  auto res = std::from_chars(r.argument.data(), r.argument.data() + r.argument.size(), v);
  if (res.ec != std::errc()) return fallback;
  return std::clamp(v, lo, hi);
}

// The geometry every recipe starts from: the centre and the shorter side, in pixels.
struct Frame {
  // The order matters: s and c are initialised from w and h, so those two must stay declared
  // first.
  float w, h, s;
  Vector2 c;
  explicit Frame(const Pixmap& img)
      : w(static_cast<float>(img.width())),
        h(static_cast<float>(img.height())),
        s(std::min(w, h)),
        c{w / 2, h / 2} {}
  // A point in the centred square of side s, from 0..1 coordinates (y down).
  Vector2 At(float u, float v) const { return {c.x + (u - 0.5f) * s, c.y + (v - 0.5f) * s}; }
};

// Scales brightness and leaves opacity alone.
Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

void Rounded(Pixmap& img, const SpriteRequest& r) {
  Frame f(img);
  // The radius follows the shorter side: a 100 by 40 image gets 8.8 pixels by default, and 0.5
  // gives a pill.
  float radius = ArgFraction(r, 0.22f, 0, 0.5f) * f.s;
  FillShape(img, sdf::RoundedBox(f.c, {f.w / 2, f.h / 2}, radius), Paint::Solid(Color::white()));
}

// A raised face over a darker lip: buttons and panels read as pressable/solid under any tint.
void Card(Pixmap& img, const SpriteRequest& r) {
  Frame f(img);
  float radius = ArgFraction(r, 0.22f, 0, 0.5f) * f.s;
  // At least two pixels, so the lip still shows on a small image.
  float lip = std::max(2.f, f.h * 0.06f);
  Vector2 half{f.w / 2, f.h / 2};
  FillShape(img, sdf::RoundedBox(f.c, half, radius), Paint::Solid({0.72f, 0.75f, 0.8f, 1}));
  // Moving the centre up by half the lip and shortening the half-height by as much keeps the top
  // edge in place. At height 100 the lip is 6 and the face covers 0 to 94.
  Vector2 faceC{f.c.x, f.c.y - lip / 2};
  Vector2 faceH{half.x, half.y - lip / 2};
  FillShape(img, sdf::RoundedBox(faceC, faceH, radius),
            Paint::Linear(Color::white(), {0.9f, 0.92f, 0.94f, 1}, {0, 0}, {0, f.h}));
  // A faint gloss along the top edge.
  float gloss = std::max(1.5f, f.h * 0.03f);
  // Clipping to the face keeps the gloss inside the rounded corners. Its strip is twice `gloss`
  // tall, 6 pixels at height 100.
  FillShape(img,
            sdf::Intersect(sdf::RoundedBox(faceC, faceH, radius),
                           sdf::RoundedBox({faceC.x, faceC.y - faceH.y + gloss},
                                           {faceH.x - radius * 0.6f, gloss}, gloss)),
            Paint::Solid({1, 1, 1, 0.55f}));
}

void Circle(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  // The half pixel held back leaves room for the outer half of the soft edge, which would
  // otherwise be cut off at the image border.
  FillShape(img, sdf::Circle(f.c, f.s / 2 - 0.5f), Paint::Solid(Color::white()));
}

void Orb(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float r = f.s / 2 - 0.5f;
  // The light centre sits up and to the left. At size 100 the farthest rim point is about 73
  // pixels from it and the gradient ends at about 74, so the shading runs over the whole ball.
  FillShape(img, sdf::Circle(f.c, r),
            Paint::Radial(Color::white(), {0.8f, 0.84f, 0.88f, 1}, f.At(0.38f, 0.3f), r * 1.5f));
  FillShape(img, sdf::Ring(f.c, r - f.s * 0.03f, f.s * 0.025f), Paint::Solid({1, 1, 1, 0.35f}));
}

void Ring(Pixmap& img, const SpriteRequest& r) {
  Frame f(img);
  float t = ArgFraction(r, 0.1f, 0.01f, 0.5f) * f.s;
  // The centre line moves in by half the thickness so the outer edge stays in the image: size 100
  // and thickness 10 cover radii 39.5 to 49.5.
  FillShape(img, sdf::Ring(f.c, f.s / 2 - t / 2 - 0.5f, t), Paint::Solid(Color::white()));
}

// The argument is "top:bottom". A part that is missing or does not parse keeps its default.
void Gradient(Pixmap& img, const SpriteRequest& r) {
  Color top = Color::white(), bottom = Color::clear();
  // White at zero alpha, so the default gradient fades in opacity without changing hue.
  bottom = {1, 1, 1, 0};
  std::string_view arg = r.argument;
  if (!arg.empty()) {
    size_t colon = arg.find(':');
    // Without a colon `colon` is npos, and substr then takes the whole argument as the top colour.
    if (auto c = ParseHexColor(arg.substr(0, colon))) top = *c;
    if (colon != std::string_view::npos)
      if (auto c = ParseHexColor(arg.substr(colon + 1))) bottom = *c;
  }
  // Writes pixels directly, replacing what was there and ignoring the row band; PaintRows copes
  // because it copies out just its own band. Dividing by height - 1 gives the first and last rows
  // the exact end colours, and a single row takes the top one.
  for (int y = 0; y < img.height(); ++y) {
    Rgba8 row = ToRgba8(Color::Lerp(top, bottom, img.height() > 1 ? y / (img.height() - 1.f) : 0));
    for (int x = 0; x < img.width(); ++x) img.at(x, y) = row;
  }
}

void Coin(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float r = f.s / 2 - 0.5f;
  FillShape(img, sdf::Circle(f.c, r), Paint::Solid(palette::goldDeep));
  // The face is raised slightly, so the dark rim looks thicker below: at size 100 about 3 pixels
  // show at the top and 7 at the bottom.
  FillShape(img, sdf::Circle({f.c.x, f.c.y - f.s * 0.02f}, r * 0.9f),
            Paint::Radial(palette::goldLight, palette::gold, f.At(0.4f, 0.32f), r));
  FillShape(img, sdf::Ring({f.c.x, f.c.y - f.s * 0.02f}, r * 0.7f, f.s * 0.035f),
            Paint::Solid(palette::goldDeep));
  // Growing a shape by a distance rounds its outer corners, which softens the star's tips.
  FillShape(img, sdf::Grow(sdf::Star({f.c.x, f.c.y - f.s * 0.01f}, r * 0.4f, r * 0.17f, 5), f.s * 0.015f),
            Paint::Solid(palette::goldDeep));
  // The feather of 3 blurs the highlight's edge.
  FillShape(img, sdf::Ellipse(f.At(0.34f, 0.26f), {f.s * 0.1f, f.s * 0.05f}), Paint::Solid({1, 1, 1, 0.45f}),
            3);
}

void Star(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  // A five-pointed star reaches its full radius upwards but only about 0.81 of it downwards, so
  // the centre is lowered to balance it in the square.
  Vector2 c{f.c.x, f.c.y + f.s * 0.03f};
  float k = f.s / 2;
  // The larger dark star goes first and remains visible as an outline around the lighter one.
  FillShape(img, sdf::Grow(sdf::Star(c, k * 0.9f, k * 0.4f, 5), k * 0.06f), Paint::Solid(palette::goldDeep));
  FillShape(img, sdf::Grow(sdf::Star({c.x, c.y - k * 0.04f}, k * 0.78f, k * 0.35f, 5), k * 0.05f),
            Paint::Radial(palette::goldLight, palette::gold, {c.x - k * 0.2f, c.y - k * 0.35f}, k * 0.9f));
}

void Gift(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float s = f.s;
  // The box and lid shapes are kept because they serve twice: as fills, and as the clip for the
  // ribbon.
  Sdf box = sdf::RoundedBox(f.At(0.5f, 0.66f), {s * 0.36f, s * 0.28f}, s * 0.05f);
  Sdf lid = sdf::RoundedBox(f.At(0.5f, 0.38f), {s * 0.42f, s * 0.09f}, s * 0.04f);
  FillShape(img, box, Paint::Linear(palette::coral, palette::coralDeep, f.At(0, 0.4f), f.At(0, 0.95f)));
  // The lid overlaps the top of the box, so it has to be painted after it.
  FillShape(img, lid,
            Paint::Linear(palette::coral, Shade(palette::coral, 0.9f), f.At(0, 0.29f), f.At(0, 0.47f)));
  Paint ribbon = Paint::Linear(palette::goldLight, palette::gold, f.At(0.4f, 0), f.At(0.6f, 0));
  // The strip runs from 0.1 to 1.1 of the square, taller than the gift, and the intersection trims
  // it to the box and lid.
  FillShape(img,
            sdf::Intersect(sdf::Union(box, lid), sdf::RoundedBox(f.At(0.5f, 0.6f), {s * 0.07f, s * 0.5f}, 0)),
            ribbon);
  // The bow is two gold loops with darker ellipses as their holes; the knot comes last and covers
  // the place where they meet.
  FillShape(img, sdf::Ellipse(f.At(0.36f, 0.2f), {s * 0.14f, s * 0.085f}), Paint::Solid(palette::gold));
  FillShape(img, sdf::Ellipse(f.At(0.64f, 0.2f), {s * 0.14f, s * 0.085f}), Paint::Solid(palette::gold));
  FillShape(img, sdf::Ellipse(f.At(0.36f, 0.2f), {s * 0.07f, s * 0.035f}), Paint::Solid(palette::goldDeep));
  FillShape(img, sdf::Ellipse(f.At(0.64f, 0.2f), {s * 0.07f, s * 0.035f}), Paint::Solid(palette::goldDeep));
  FillShape(img, sdf::Circle(f.At(0.5f, 0.23f), s * 0.07f), Paint::Solid(palette::goldLight));
}

void Fish(Pixmap& img, const SpriteRequest&) {
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  // Maps 0..1 over the full width and height, not the centred square, so the fish stretches with
  // the image.
  auto P = [&](float u, float v) { return Vector2{u * w, v * h}; };
  Sdf body = sdf::Ellipse(P(0.42f, 0.5f), {0.33f * w, 0.34f * h});
  Sdf tail =
      sdf::Grow(sdf::Polygon({P(0.66f, 0.5f), P(0.95f, 0.18f), P(0.88f, 0.5f), P(0.95f, 0.82f)}), h * 0.03f);
  Sdf fin = sdf::Grow(sdf::Polygon({P(0.3f, 0.22f), P(0.5f, 0.04f), P(0.58f, 0.22f)}), h * 0.02f);
  Paint deep = Paint::Solid(palette::coralDeep);
  // Tail and fin go under the body, which hides their inner ends.
  FillShape(img, tail, deep);
  FillShape(img, fin, deep);
  FillShape(img, body, Paint::Linear(palette::gold, palette::coral, P(0.2f, 0.2f), P(0.5f, 0.85f)));
  Paint stripe = Paint::Solid(palette::Alpha(palette::pearl, 0.85f));
  // The ring is centred near the head, so within the body it shows as one curved stripe through
  // the middle.
  FillShape(img, sdf::Intersect(body, sdf::Ring(P(0.12f, 0.5f), 0.3f * w, 0.045f * w)), stripe);
  FillShape(img, sdf::Circle(P(0.24f, 0.43f), 0.085f * h), Paint::Solid(palette::pearl));
  // The pupil sits slightly left of the eye's centre, towards the head end.
  FillShape(img, sdf::Circle(P(0.225f, 0.43f), 0.045f * h), Paint::Solid(palette::ink));
}

void Shell(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float s = f.s;
  Vector2 hinge = f.At(0.5f, 0.88f);
  // Starting at the hinge lets the polygon close through it, giving a fan shape.
  std::vector<Vector2> fan{hinge};
  for (int i = 0; i <= 24; ++i) {
    // Angles run from -155 to -25 degrees; with y down that is an arc over the top, with point 12
    // straight up at -90. The cosine below alternates between 1 and -1, so at size 100 the rim
    // radius switches between 62.1 and 57.9.
    float ang = (-155 + 130.f * i / 24) * mathf::kDeg2Rad;
    // Scalloped rim: each ridge bulges a little.
    float bump = 1 + 0.035f * std::cos(i * mathf::kPi);
    fan.push_back({hinge.x + std::cos(ang) * s * 0.6f * bump, hinge.y + std::sin(ang) * s * 0.6f * bump});
  }
  Sdf shell = sdf::Grow(sdf::Polygon(fan), s * 0.02f);
  FillShape(img, shell, Paint::Radial(palette::sandLight, palette::shellPink, hinge, s * 0.62f));
  Paint ridge = Paint::Solid(palette::Alpha(palette::coral, 0.45f));
  // Seven ridges at steps of 16.25 degrees; the fan's two straight sides, at 0 and 8, get none.
  for (int i = 1; i < 8; ++i) {
    float ang = (-155 + 130.f * i / 8) * mathf::kDeg2Rad;
    Vector2 tip{hinge.x + std::cos(ang) * s * 0.56f, hinge.y + std::sin(ang) * s * 0.56f};
    FillShape(img, sdf::Intersect(shell, sdf::Capsule(hinge, tip, s * 0.012f)), ridge);
  }
  // Painted last to cover the point where the ridges run together.
  FillShape(img, sdf::RoundedBox(hinge, {s * 0.14f, s * 0.06f}, s * 0.03f), Paint::Solid(palette::shellPink));
}

void Rocket(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float s = f.s;
  Sdf body = sdf::Ellipse(f.At(0.5f, 0.44f), {s * 0.17f, s * 0.37f});
  Sdf flame = sdf::Ellipse(f.At(0.5f, 0.88f), {s * 0.075f, s * 0.11f});
  // Flame and fins come before the body so that it overlaps them and they appear to be behind it.
  FillShape(img, flame, Paint::Linear(palette::goldLight, palette::coral, f.At(0, 0.8f), f.At(0, 0.99f)));
  Paint fins = Paint::Solid(palette::coralDeep);
  FillShape(img,
            sdf::Grow(sdf::Polygon({f.At(0.36f, 0.55f), f.At(0.2f, 0.78f), f.At(0.36f, 0.74f)}), s * 0.02f),
            fins);
  FillShape(img,
            sdf::Grow(sdf::Polygon({f.At(0.64f, 0.55f), f.At(0.8f, 0.78f), f.At(0.64f, 0.74f)}), s * 0.02f),
            fins);
  FillShape(img, body,
            Paint::Linear(palette::pearl, {0.72f, 0.78f, 0.84f, 1}, f.At(0.4f, 0), f.At(0.67f, 0)));
  // The box is wider than the rocket and ends at 0.25 of the square, so the intersection colours
  // the nose down to a straight line.
  FillShape(img, sdf::Intersect(body, sdf::RoundedBox(f.At(0.5f, 0.1f), {s, s * 0.15f}, 0)),
            Paint::Solid(palette::coral));
  // The dark disc is larger than the glass painted over it and stays visible as the window's
  // frame.
  FillShape(img, sdf::Circle(f.At(0.5f, 0.42f), s * 0.095f), Paint::Solid(palette::navy));
  FillShape(img, sdf::Circle(f.At(0.5f, 0.42f), s * 0.07f),
            Paint::Radial(palette::seafoam, palette::teal, f.At(0.47f, 0.39f), s * 0.08f));
}

void Target(Pixmap& img, const SpriteRequest&) {
  Frame f(img);
  float r = f.s / 2 - 0.5f;
  const Color rings[] = {palette::coralDeep, palette::pearl, palette::coral, palette::pearl, palette::gold};
  const float radii[] = {1.f, 0.8f, 0.6f, 0.4f, 0.2f};
  // Largest disc first: each smaller one covers the middle of the last and leaves a band a fifth
  // of the radius wide. The reverse order would leave a single plain disc.
  for (int i = 0; i < 5; ++i) FillShape(img, sdf::Circle(f.c, r * radii[i]), Paint::Solid(rings[i]));
}

void Glyph(Pixmap& img, const SpriteRequest& r, const GlyphPainter& painter) {
  // With no painter set or no text to draw, the image stays clear.
  if (!painter || r.argument.empty()) return;
  painter(img, r.argument, Rect(0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())),
          Color::white(), true);
}

}  // namespace

SpriteArt::SpriteArt(Engine&) {
  RegisterBuiltIns();
}

void SpriteArt::RegisterBuiltIns() {
  Register("rounded", Rounded);
  Register("card", Card, true);
  Register("circle", Circle, false, 1);
  Register("orb", Orb, true, 1);
  Register("ring", Ring, false, 1);
  Register("gradient", Gradient);
  // The lambda reads `glyphs_` when the sprite is painted, not now, so a painter set after
  // registration is used. It holds `this`, so the recipe must not outlive this object.
  Register("glyph", [this](Pixmap& img, const SpriteRequest& r) { Glyph(img, r, glyphs_); });
  Register("coin", Coin, true, 1);
  Register("star", Star, true, 1);
  Register("gift", Gift, true, 1);
  Register("fish", Fish, true, 1.6f);
  Register("shell", Shell, true, 1.1f);
  Register("rocket", Rocket, true, 1);
  Register("target", Target, true, 1);
}

void SpriteArt::Register(const std::string& id, Recipe paint, bool shadow, float aspect) {
  // Registering an id again replaces its recipe, including a built-in one.
  recipes_[id] = Entry{std::move(paint), shadow, aspect};
}

const SpriteArt::Entry* SpriteArt::Find(std::string_view spriteId) const {
  // The full id is tried before the part ahead of the first colon, so a recipe registered as
  // "ring:0.2" wins over "ring" with an argument. Null means neither is known.
  if (auto it = recipes_.find(spriteId); it != recipes_.end()) return &it->second;
  size_t colon = spriteId.find(':');
  if (colon == std::string_view::npos) return nullptr;
  auto it = recipes_.find(spriteId.substr(0, colon));
  return it == recipes_.end() ? nullptr : &it->second;
}

namespace {

SpriteRequest RequestOf(std::string_view spriteId, int width, int height) {
  SpriteRequest req;
  req.id = std::string(spriteId);
  // Splits at the first colon only, so an argument may contain more of them; the gradient's two
  // colours depend on this.
  if (size_t colon = spriteId.find(':'); colon != std::string_view::npos)
    req.argument = spriteId.substr(colon + 1);
  req.width = width;
  req.height = height;
  return req;
}

}  // namespace

Pixmap SpriteArt::Paint(std::string_view spriteId, int width, int height) const {
  const Entry* e = Find(spriteId);
  // An unknown id or a size without pixels gives an empty image, so callers should check for that.
  if (!e || width <= 0 || height <= 0) return {};
  Pixmap img(width, height);
  e->paint(img, RequestOf(spriteId, width, height));
  return img;
}

// Paints the band in `scratch` and copies just those rows, leaving the rest of `image` as it was.
// False means an unknown id or an empty image, with nothing changed.
bool SpriteArt::PaintRows(std::string_view spriteId, Pixmap& image, Pixmap& scratch, int first,
                          int end) const {
  const Entry* e = Find(spriteId);
  if (!e || image.empty()) return false;
  first = std::clamp(first, 0, image.height());
  // Clamping against `first` turns a reversed range into an empty band.
  end = std::clamp(end, first, image.height());
  // The scratch image has the full size because recipes take their geometry from it. Reusing it
  // between bands avoids an allocation per call.
  if (scratch.width() != image.width() || scratch.height() != image.height())
    scratch = Pixmap(image.width(), image.height());
  // Only the band must start clear: what a recipe paints outside it is never kept.
  const size_t width = static_cast<size_t>(image.width());
  std::fill(scratch.data() + first * width, scratch.data() + end * width, Rgba8{});
  scratch.SetRows(first, end);
  e->paint(scratch, RequestOf(spriteId, image.width(), image.height()));
  // Restores the full row range, so the band does not linger in the reused scratch image.
  scratch.SetRows(0, -1);
  std::copy(scratch.data() + first * width, scratch.data() + end * width, image.data() + first * width);
  return true;
}

SpritePaintJob::SpritePaintJob(std::string spriteId, int width, int height)
    : id_(std::move(spriteId)), image_(width, height) {}

void SpritePaintJob::PaintRows(int rows) {
  if (done()) return;
  // Takes at least one row, so a zero or negative count still makes progress, and the last band is
  // cut short: height 100 in steps of 30 ends at 30, 60, 90 and 100.
  const int end = std::min(image_.height(), nextRow_ + std::max(1, rows));
  if (!Art().PaintRows(id_, image_, scratch_, nextRow_, end)) {
    image_ = Pixmap();  // an unknown id paints nothing, as a painting whole would
    return;
  }
  // Moves on only after the band was copied, so rows above `nextRow_` are finished.
  nextRow_ = end;
}

// Looked up through the current engine on each call, so an engine must be current before a job
// paints.
SpriteArt& Art() {
  return Engine::Current().Service<SpriteArt>();
}

}  // namespace engine
