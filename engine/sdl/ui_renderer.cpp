#include "engine/sdl/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/art/palette.h"
#include "engine/art/sprite_art.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/font_library.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::sdl {

namespace {
constexpr int kMinArtSide = 64;     // the cap on art is the screen's longer side, or this on a tiny one
constexpr size_t kLayerFrames = 8;  // blits at the bottom unchanged this many frames go into the layer
constexpr int kMaxHeldFrames = 40;  // the last picture stays while new art is painted, this long at most
// Sprites of at least this many pixels are painted in bands of rows, spread over frames: the tank's water
// and sand cost 70 to 90 ms each at the screen's width.
constexpr int kBandedArea = 128 * 128;
constexpr int kBands = 16;       // a band is this share of the sprite's rows ...
constexpr int kMinBandRows = 8;  // ... and at least this many
constexpr Rgba8 kWhite{255, 255, 255, 255};

using Clock = std::chrono::steady_clock;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}
uint64_t Fixed(float v) {  // 1/64 of a pixel
  return static_cast<uint64_t>(std::llround(static_cast<double>(v) * 64));
}
uint64_t Pack(int a, int b) {
  return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b);
}
// Which graphic, and which part of it: an id, never an address that a later object may take.
uint64_t Identity(const Graphic* graphic, int part) {
  const ObjectId id = graphic->id();
  return Mix(Pack(static_cast<int>(id.index), static_cast<int>(id.generation)), static_cast<uint64_t>(part));
}

// The next size step of 2^(1/4) (19 %) at or above v: a sprite that changes size is painted at a handful
// of these, not once a frame.
int StepUp(float v) {
  if (v <= 8) return 8;
  int step = static_cast<int>(std::ceil(std::pow(2.0, std::ceil(4 * std::log2(v) - 1e-6) / 4) - 1e-6));
  return std::max(step, static_cast<int>(std::ceil(v)));
}

bool Opaque(const Pixmap& p) {
  const Rgba8* px = p.data();
  for (size_t i = 0, n = static_cast<size_t>(p.width()) * static_cast<size_t>(p.height()); i < n; ++i)
    if (px[i].a != 255) return false;
  return !p.empty();
}

uint8_t Modulate(uint8_t v, uint8_t by) {
  return static_cast<uint8_t>(v * by / 255);  // as SDL's blitters modulate
}
Rgba8 Tinted(Rgba8 p, Rgba8 tint) {
  return {Modulate(p.r, tint.r), Modulate(p.g, tint.g), Modulate(p.b, tint.b), Modulate(p.a, tint.a)};
}

// Proportions to 1/16 of an octave: what a painting may stand in for without looking stretched.
int AspectStep(int width, int height) {
  return static_cast<int>(std::lround(std::log2(static_cast<double>(width) / height) * 16));
}
// A painting's key: what it shows, in which proportions, at which size.
std::string KeyOf(const std::string& base, int width, int height) {
  return base + '~' + std::to_string(AspectStep(width, height)) + '@' + std::to_string(width) + 'x' +
         std::to_string(height);
}
// What a key made by KeyOf shows with its proportions, and its longer side.
std::pair<std::string, int> SplitKey(const std::string& key) {
  const size_t at = key.rfind('@');
  if (at == std::string::npos) return {key, 0};
  const size_t x = key.find('x', at);
  const int w = std::atoi(key.c_str() + at + 1),
            h = x == std::string::npos ? 0 : std::atoi(key.c_str() + x + 1);
  return {key.substr(0, at), std::max(w, h)};
}

// Start angle (clockwise from up) and arc of a radial fill, and the fan's centre in 0..1 of the image (y
// down).
struct Fan {
  float start, arc, u, v;
};
Fan RadialFan(FillMethod method, int origin, bool clockwise) {
  switch (method) {
    case FillMethod::Radial90: {
      static constexpr Fan corners[] = {{0, 90, 0, 1}, {90, 90, 0, 0}, {180, 90, 1, 0}, {270, 90, 1, 1}};
      Fan f = corners[std::clamp(origin, 0, 3)];
      if (!clockwise) f.start += 90;
      return f;
    }
    case FillMethod::Radial180: {
      static constexpr Fan edges[] = {
          {270, 180, 0.5f, 1}, {0, 180, 0, 0.5f}, {90, 180, 0.5f, 0}, {180, 180, 1, 0.5f}};
      Fan f = edges[std::clamp(origin, 0, 3)];
      if (!clockwise) f.start += 180;
      return f;
    }
    default: {
      static constexpr float starts[] = {180, 90, 0, 270};
      return {starts[std::clamp(origin, 0, 3)], 360, 0.5f, 0.5f};
    }
  }
}

// One blit's quad in screen pixels with the origin at the top-left: the centre, the size and the
// rotation (degrees clockwise, as SDL turns).
struct Quad {
  float cx, cy, w, h, angle;
};

// The whole pixels a quad touches.
SDL_Rect Bounds(const Quad& q) {
  const float rad = q.angle * mathf::kDeg2Rad, cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
  const float ex = q.w / 2 * cs + q.h / 2 * sn, ey = q.w / 2 * sn + q.h / 2 * cs;
  const int x0 = static_cast<int>(std::floor(q.cx - ex)), y0 = static_cast<int>(std::floor(q.cy - ey));
  const int x1 = static_cast<int>(std::ceil(q.cx + ex)), y1 = static_cast<int>(std::ceil(q.cy + ey));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The part `src` of the art drawn over the quad, tinted, as an image of the quad's Bounds: a pixel is drawn
// when its centre lies in the quad, from the bilinear sample under it. What a GPU does with a scaled,
// rotated, modulated blit, done once on the CPU.
Pixmap Resample(const Pixmap& art, const SDL_Rect& src, const Quad& q, Rgba8 tint) {
  const SDL_Rect b = Bounds(q);
  Pixmap out(b.w, b.h);
  if (out.empty() || src.w <= 0 || src.h <= 0 || q.w <= 0 || q.h <= 0) return out;
  const float rad = q.angle * mathf::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  const float su = src.w / q.w, sv = src.h / q.h;
  const bool uniform = src.w == 1 && src.h == 1;  // a plain rect
  const Rgba8 flat = Tinted(art.at(src.x, src.y), tint);
  auto texel = [&](int x, int y) -> const Rgba8& {
    return art.at(std::clamp(x, src.x, src.x + src.w - 1), std::clamp(y, src.y, src.y + src.h - 1));
  };
  for (int y = 0; y < out.height(); ++y) {
    const float dy = b.y + y + 0.5f - q.cy;
    for (int x = 0; x < out.width(); ++x) {
      const float dx = b.x + x + 0.5f - q.cx;
      const float lx = dx * cs + dy * sn + q.w / 2, ly = -dx * sn + dy * cs + q.h / 2;  // in the quad
      if (lx < 0 || ly < 0 || lx >= q.w || ly >= q.h) continue;
      if (uniform) {
        out.at(x, y) = flat;
        continue;
      }
      const float u = src.x + lx * su - 0.5f, v = src.y + ly * sv - 0.5f;
      const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
      const float fu = u - iu, fv = v - iv;
      const Rgba8 &p00 = texel(iu, iv), &p10 = texel(iu + 1, iv), &p01 = texel(iu, iv + 1),
                  &p11 = texel(iu + 1, iv + 1);
      auto mix = [&](uint8_t Rgba8::*ch) {
        const float top = p00.*ch + (p10.*ch - p00.*ch) * fu, bottom = p01.*ch + (p11.*ch - p01.*ch) * fu;
        return static_cast<uint8_t>(std::lround(top + (bottom - top) * fv));
      };
      out.at(x, y) = Tinted({mix(&Rgba8::r), mix(&Rgba8::g), mix(&Rgba8::b), mix(&Rgba8::a)}, tint);
    }
  }
  return out;
}
}  // namespace

// One blit: a part of some art over a quad, tinted, maybe clipped.
struct UiRenderer::Op {
  const Painting* art = nullptr;
  std::string key;  // the art's
  SDL_Rect src{};   // the part of the art, in its pixels
  Vector2 centre;   // on screen, y up
  float width = 0, height = 0;
  float rotation = 0;  // degrees counter-clockwise
  bool whole = false;  // the part is the whole art
  Rgba8 color = kWhite;
  bool clipped = false;
  SDL_Rect clip{};  // top-left origin
  uint64_t digest = 0;
};

float FontMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return fonts_.Measure(utf8, px, bold).width * (fontSize / px);
}

float FontMeasurer::LineHeight(float fontSize) const {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return fonts_.LineHeight(px, false) * (fontSize / px);
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, bool software, RendererBudgets budgets)
    : renderer_(renderer),
      fonts_(fonts),
      measurer_(fonts),
      bake_(software),
      budgets_(budgets),
      sprites_(budgets.spriteBytes),
      texts_(budgets.textBytes),
      textures_(renderer, budgets.textureBytes) {
  if (fonts_.available()) {
    InstallTextMeasurer(&measurer_);
    measurerInstalled_ = true;
  }
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The sizes kept per base key follow the caches.
  auto forget = [](Sides& sides) {
    return [&sides](const std::string& key) {
      auto [base, side] = SplitKey(key);
      auto it = sides.find(base);
      if (it == sides.end()) return;
      if (auto at = it->second.find(side); at != it->second.end() && at->second == key) it->second.erase(at);
      if (it->second.empty()) sides.erase(it);
    };
  };
  sprites_.OnDrop(forget(spriteSides_));
  texts_.OnDrop(forget(textSides_));
  plain_.pixels = Pixmap(1, 1);
  plain_.pixels.Fill(kWhite);
  plain_.opaque = true;
}

UiRenderer::~UiRenderer() {
  textures_.Clear();  // before the renderer they belong to
  if (layer_) SDL_DestroyTexture(layer_);
  if (measurerInstalled_ && Engine::Find()) InstallTextMeasurer(nullptr);
}

void UiRenderer::SetScreenSize(int width, int height) {
  Screen::SetSize(width, height);
  if (width != width_ || height != height_) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    layerValid_ = false;
    invalid_ = true;
  }
  width_ = width;
  height_ = height;
}

void UiRenderer::Reset() {
  sprites_.Clear();
  texts_.Clear();
  textures_.Clear();
  lastDigests_.clear();
  unchanged_.clear();
  sizes_.clear();
  lastSizes_.clear();
  layerValid_ = false;
  layerCount_ = 0;
  invalid_ = true;
  jobs_.clear();
  stats_ = {};
}

void UiRenderer::SetBakeTints(bool bake) {
  if (bake == bake_) return;
  bake_ = bake;
  textures_.Clear();
  layerValid_ = false;
  invalid_ = true;
}

void UiRenderer::SetBudgets(RendererBudgets budgets) {
  budgets_ = budgets;
  sprites_.SetBudget(budgets.spriteBytes);
  texts_.SetBudget(budgets.textBytes);
  textures_.SetBudget(budgets.textureBytes);
}

bool UiRenderer::MayPaint() const {
  if (paintedThisFrame_ == 0) return true;  // one a frame at least, so it settles
  // Once the frame keeps the last picture it draws nothing, and its painting may take more of it.
  return Clock::now() < (incomplete_ ? heldPaintUntil_ : paintUntil_);
}

bool UiRenderer::Defer() {
  if (MayPaint() || invalid_ || heldFrames_ >= kMaxHeldFrames) return false;
  incomplete_ = true;
  return true;
}

bool UiRenderer::AtRest(uint64_t identity, int width, int height) {
  const uint64_t size = Pack(width, height);
  sizes_[identity] = size;
  auto it = lastSizes_.find(identity);
  return it == lastSizes_.end() || it->second == size;  // new, or as big as in the last frame
}

bool UiRenderer::Draw(int height, bool all) {
  if (!renderer_) return false;
  height_ = height;
  sprites_.NextRound();
  texts_.NextRound();
  textures_.NextFrame();
  paintedThisFrame_ = 0;
  incomplete_ = false;
  // A capture shows the picture as it settles: every painting the right one.
  const Clock::time_point start = Clock::now();
  auto after = [start](double seconds) {
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  paintUntil_ = all ? Clock::time_point::max() : after(budgets_.paintSeconds);
  heldPaintUntil_ =
      all ? Clock::time_point::max() : after(std::max(budgets_.paintSeconds, budgets_.heldPaintSeconds));
  Collect();
  // A band painting the picture no longer shows is given up.
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (!it->second.touched) {
      it = jobs_.erase(it);
    } else {
      it->second.touched = false;
      ++it;
    }
  }
  if (incomplete_) {
    // Art that has nothing to stand in for it is still being painted: the target keeps the last
    // picture a few frames rather than take the whole painting in one.
    ++heldFrames_;
    ++stats_.framesHeld;
    sizes_.clear();
    return false;
  }
  heldFrames_ = 0;

  size_t unchanged = 0;
  while (unchanged < ops_.size() && unchanged < lastDigests_.size() &&
         ops_[unchanged].digest == lastDigests_[unchanged])
    ++unchanged;
  const bool same = unchanged == ops_.size() && ops_.size() == lastDigests_.size();
  unchanged_.push_back(unchanged);
  if (unchanged_.size() > kLayerFrames) unchanged_.pop_front();
  lastDigests_.clear();
  for (const Op& op : ops_) lastDigests_.push_back(op.digest);
  lastSizes_.swap(sizes_);
  sizes_.clear();
  if (same && !invalid_ && !all) {
    ++stats_.framesSkipped;
    return false;
  }

  // The layer holds the blits at the bottom that stayed the same for the last few frames.
  const size_t stable =
      unchanged_.size() < kLayerFrames ? 0 : *std::min_element(unchanged_.begin(), unchanged_.end());
  if (layerCount_ > unchanged) layerValid_ = false;
  if (!layerValid_) {
    layerCount_ = 0;
    if (stable > 0) DrawLayer(0, stable);
  } else if (stable > layerCount_) {
    DrawLayer(layerCount_, stable);
  }

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  if (layerCount_ > 0) {
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  } else {
    Clear();
  }
  for (size_t i = layerCount_; i < ops_.size(); ++i) DrawOp(ops_[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;

  invalid_ = false;
  ++stats_.framesDrawn;
  sprites_.Trim();
  texts_.Trim();
  textures_.Trim();
  return true;
}

void UiRenderer::Clear() {
  const Rgba8 bg = ToRgba8(palette::abyss);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
}

void UiRenderer::DrawLayer(size_t from, size_t to) {
  if (!layer_) {
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!layer_) return;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  if (from == 0) Clear();
  for (size_t i = from; i < to; ++i) DrawOp(ops_[i]);
  layerCount_ = to;
  layerValid_ = true;
  ++stats_.layerDraws;
}

void UiRenderer::Collect() {
  ops_.clear();
  UiTraversal::Visit([this](const UiDrawItem& item) {
    if (!item.drawn || (item.color.a <= 0 && item.kind != UiDrawKind::Text)) return;
    if (item.image) AddImage(item);
    if (item.text) AddText(item);
  });
}

void UiRenderer::AddOp(Op op, const UiDrawItem& item) {
  if (!op.art || op.art->pixels.empty() || op.width <= 0 || op.height <= 0) return;
  if (item.clipped) {
    const int x0 = static_cast<int>(std::floor(item.clip.xMin()));
    const int x1 = static_cast<int>(std::ceil(item.clip.xMax()));
    const int top = static_cast<int>(std::floor(height_ - item.clip.yMax()));
    const int bottom = static_cast<int>(std::ceil(height_ - item.clip.yMin()));
    op.clipped = true;
    op.clip = {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (op.clip.w == 0 || op.clip.h == 0) return;  // clipped away
  }
  uint64_t h = std::hash<std::string>{}(op.key);
  for (uint64_t v : {Fixed(op.centre.x), Fixed(op.centre.y), Fixed(op.width), Fixed(op.height),
                     Fixed(op.rotation), Pack(op.src.x, op.src.y), Pack(op.src.w, op.src.h),
                     Pack(op.color.r << 8 | op.color.g, op.color.b << 8 | op.color.a),
                     Pack(op.clipped ? op.clip.x : -1, op.clip.y), Pack(op.clip.w, op.clip.h)})
    h = Mix(h, v);
  op.digest = h;
  ops_.push_back(std::move(op));
}

const Painting* UiRenderer::Keep(LruCache<Painting>& cache, Sides* sides, const std::string& key,
                                 Pixmap pixels) {
  Painting painting;
  painting.opaque = Opaque(pixels);
  const size_t bytes = static_cast<size_t>(pixels.width()) * static_cast<size_t>(pixels.height()) * 4;
  painting.pixels = std::move(pixels);
  const Painting& kept = cache.Insert(key, std::move(painting), bytes);
  if (sides) {
    auto [base, side] = SplitKey(key);
    (*sides)[base][side] = key;
  }
  return &kept;
}

const Painting* UiRenderer::StandIn(LruCache<Painting>& cache, Sides& sides, const std::string& base,
                                    int side, std::string& key) {
  auto it = sides.find(base);
  if (it == sides.end() || it->second.empty()) return nullptr;
  auto at = it->second.lower_bound(side);  // the smallest as big, else the biggest
  if (at == it->second.end()) --at;
  // Blown up past half again its size it would look blurred: better paint the right one now.
  if (3 * at->first < 2 * side) return nullptr;
  key = at->second;
  ++stats_.standIns;
  return cache.Find(key);
}

const Painting* UiRenderer::SpritePainting(const Image& image, int width, int height, bool atRest,
                                           int radialStep, std::string& key) {
  // At rest the exact size; moving, a size step with the proportions kept (to 1/16 of an octave).
  int pw = width, ph = height;
  if (!atRest) {
    const int side = StepUp(static_cast<float>(std::max(width, height)));
    const double aspect = std::exp2(AspectStep(width, height) / 16.0);
    pw = width >= height ? side : std::max(1, static_cast<int>(std::lround(side * aspect)));
    ph = width >= height ? std::max(1, static_cast<int>(std::lround(side / aspect))) : side;
  }
  const int cap = std::max({kMinArtSide, width_, height_});
  if (std::max(pw, ph) > cap) {
    const double k = static_cast<double>(cap) / std::max(pw, ph);
    pw = std::max(1, static_cast<int>(std::lround(pw * k)));
    ph = std::max(1, static_cast<int>(std::lround(ph * k)));
  }
  std::string base = image.sprite;
  if (radialStep < 256)
    base += "|r" + std::to_string(static_cast<int>(image.fillMethod)) + ':' +
            std::to_string(image.fillOrigin) + (image.fillClockwise ? "c" : "a") + std::to_string(radialStep);
  key = KeyOf(base, pw, ph);
  if (const Painting* kept = sprites_.Find(key)) return kept;
  if (auto job = jobs_.find(key); job != jobs_.end()) job->second.touched = true;  // still wanted
  // Past the frame's budget a painting of another size stands in; the first of a sprite cannot wait.
  if (!MayPaint())
    if (const Painting* standIn = StandIn(sprites_, spriteSides_, SplitKey(key).first, std::max(pw, ph), key))
      return standIn;
  if (Defer()) return nullptr;
  Pixmap pixels;
  if (radialStep < 256) {
    std::string fullKey;
    const Painting* full = SpritePainting(image, pw, ph, true, 256, fullKey);
    if (!full) return nullptr;
    pixels = full->pixels;
    Fan f = RadialFan(image.fillMethod, image.fillOrigin, image.fillClockwise);
    MaskRadialFill(pixels, radialStep / 256.f, {f.u * pw, f.v * ph}, f.start, f.arc, image.fillClockwise);
  } else if (pw * ph < kBandedArea) {
    pixels = engine::Art().Paint(image.sprite, pw, ph);
    ++stats_.spritesPainted;
    ++paintedThisFrame_;
  } else {
    // A band of rows at a time, as far as the frame's budget goes; until the last band the frame keeps
    // the last picture, as for any art with nothing to stand in for it.
    auto it = jobs_.try_emplace(key, PaintJob{SpritePaintJob(image.sprite, pw, ph)}).first;
    PaintJob& job = it->second;
    job.touched = true;
    const int rows = std::max(kMinBandRows, ph / kBands);
    do {
      job.paint.PaintRows(rows);
      ++paintedThisFrame_;
      ++stats_.bandsPainted;
    } while (!job.paint.done() && MayPaint());
    if (!job.paint.done() && Defer()) return nullptr;
    while (!job.paint.done()) job.paint.PaintRows(rows);  // it cannot wait
    pixels = job.paint.Take();
    jobs_.erase(it);
    ++stats_.spritesPainted;
  }
  return Keep(sprites_, &spriteSides_, key, std::move(pixels));
}

const Painting* UiRenderer::TextPainting(const TextRun& run, int px, bool atRest, std::string& key,
                                         int& paintedPx) {
  paintedPx = std::min(atRest ? px : StepUp(static_cast<float>(px)), 1024);  // the font's largest size
  key = KeyOf((run.bold ? "b|" : "r|") + run.text, paintedPx, paintedPx);
  const std::string base = SplitKey(key).first;
  if (const Painting* kept = texts_.Find(key)) return kept;
  if (!MayPaint())
    if (const Painting* standIn = StandIn(texts_, textSides_, base, paintedPx, key)) {
      paintedPx = SplitKey(key).second;
      return standIn;
    }
  if (Defer()) return nullptr;
  Pixmap pixels;
  if (SDL_Surface* s = fonts_.RenderWhite(run.text, paintedPx, run.bold)) {
    pixels = Pixmap(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                  reinterpret_cast<uint8_t*>(pixels.data()) + static_cast<size_t>(y) * s->w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  ++stats_.textsRendered;
  ++paintedThisFrame_;
  return Keep(texts_, &textSides_, key, std::move(pixels));
}

void UiRenderer::AddImage(const UiDrawItem& item) {
  const Image& image = *item.image;
  const SpriteArt::Entry* recipe = image.sprite.empty() ? nullptr : engine::Art().Find(image.sprite);
  if (!image.sprite.empty() && !recipe && warned_.insert(image.sprite).second)
    Log::Warning("Renderer: no sprite recipe \"" + image.sprite + "\"; drawing a plain rect");

  Rect local = recipe && recipe->aspect > 0 ? image.DrawRect(recipe->aspect) : item.rect;
  Vector2 bl = item.toScreen.Apply(local.min());
  Vector2 tl = item.toScreen.Apply({local.xMin(), local.yMax()});
  Vector2 br = item.toScreen.Apply({local.xMax(), local.yMin()});
  const int w = static_cast<int>(std::lround(Vector2::Distance(bl, br)));
  const int h = static_cast<int>(std::lround(Vector2::Distance(bl, tl)));
  if (w <= 0 || h <= 0) return;

  bool filled = image.type == ImageType::Filled;
  float amount = filled ? mathf::Clamp01(image.fillAmount) : 1;
  if (amount <= 0) return;
  bool radial =
      filled && image.fillMethod != FillMethod::Horizontal && image.fillMethod != FillMethod::Vertical;
  // Radial fills are baked into the painting (in 1/256 steps); strips only crop it.
  int step = radial ? static_cast<int>(std::lround(amount * 256)) : 256;

  Op op;
  if (recipe) {
    op.art = SpritePainting(image, w, h, AtRest(Identity(item.graphic, 0), w, h), step, op.key);
  } else {
    op.art = &plain_;
    op.key = "plain";
  }
  if (!op.art) return;
  const int pw = op.art->pixels.width(), ph = op.art->pixels.height();

  // The part of the rect a strip fill shows, in 0..1 of the rect (u from the left, v from the bottom).
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (filled && !radial) {
    bool far = image.fillOrigin == 1;  // from the right, or from the top
    float& lo = image.fillMethod == FillMethod::Horizontal ? u0 : v0;
    float& hi = image.fillMethod == FillMethod::Horizontal ? u1 : v1;
    if (far)
      lo = 1 - amount;
    else
      hi = amount;
  }
  auto at = [&](float u, float v) {
    return item.toScreen.Apply({local.x + local.width * u, local.y + local.height * v});
  };
  op.centre = at((u0 + u1) / 2, (v0 + v1) / 2);
  op.width = w * (u1 - u0);
  op.height = h * (v1 - v0);
  op.rotation = item.rotation;
  op.src = {static_cast<int>(std::lround(u0 * pw)), static_cast<int>(std::lround((1 - v1) * ph)),
            std::max(1, static_cast<int>(std::lround((u1 - u0) * pw))),
            std::max(1, static_cast<int>(std::lround((v1 - v0) * ph)))};
  op.whole = op.src.x == 0 && op.src.y == 0 && op.src.w == pw && op.src.h == ph;
  op.color = ToRgba8(item.color);

  if (recipe && recipe->shadow && u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) {
    const int pad = std::max(2, static_cast<int>(std::lround(std::min(pw, ph) * 0.09f)));
    const std::string key = op.key + "#shadow";
    const Painting* shadow = sprites_.Find(key);
    if (!shadow && Defer()) return;
    if (!shadow) {
      shadow = Keep(sprites_, nullptr, key, MakeShadow(op.art->pixels, pad, palette::shadow));
      ++paintedThisFrame_;
    }
    // Falls a little below the shape, whatever the rotation: the light is above the screen.
    const float padOnScreen = pad * static_cast<float>(w) / pw;
    Op s;
    s.art = shadow;
    s.key = key;
    s.src = {0, 0, shadow->pixels.width(), shadow->pixels.height()};
    s.whole = true;
    s.centre = {op.centre.x, op.centre.y - padOnScreen * 0.45f};
    s.width = w + 2 * padOnScreen;
    s.height = h + 2 * padOnScreen;
    s.rotation = op.rotation;
    s.color = {255, 255, 255, op.color.a};
    AddOp(std::move(s), item);
  }
  AddOp(std::move(op), item);
}

void UiRenderer::AddText(const UiDrawItem& item) {
  const TextLayout& layout = item.text->Layout();
  const int px = static_cast<int>(std::lround(layout.fontSize * item.pixelScale));
  if (px < 1 || item.pixelScale <= 0) return;
  int part = 0;
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      ++part;
      if (run.text.empty()) continue;
      Color color = item.RunColor(run);
      if (color.a <= 0) continue;
      Op op;
      int painted = px;
      const bool atRest = AtRest(Identity(item.graphic, part), px, px);
      op.art = TextPainting(run, px, atRest, op.key, painted);
      if (!op.art || op.art->pixels.empty()) continue;
      const float k = static_cast<float>(px) / painted;
      op.width = op.art->pixels.width() * k;
      op.height = op.art->pixels.height() * k;
      const float wLocal = op.width / item.pixelScale, hLocal = op.height / item.pixelScale;
      op.centre = item.toScreen.Apply({run.x + wLocal / 2, line.top - hLocal / 2});
      op.rotation = item.rotation;
      op.src = {0, 0, op.art->pixels.width(), op.art->pixels.height()};
      op.whole = true;
      op.color = ToRgba8(color);
      AddOp(std::move(op), item);
    }
  }
}

void UiRenderer::SetClip(const Op& op) {
  if (!op.clipped) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  const int want[4] = {op.clip.x, op.clip.y, op.clip.w, op.clip.h};
  if (clipOn_ && std::equal(want, want + 4, clip_)) return;
  SDL_RenderSetClipRect(renderer_, &op.clip);
  std::copy(want, want + 4, clip_);
  clipOn_ = true;
}

void UiRenderer::DrawOp(const Op& op) {
  SetClip(op);
  if (bake_)
    DrawBaked(op);
  else
    DrawTinted(op);
}

// Where an unrotated blit lands: on whole pixels, as its art at rest was painted at exactly this size.
SDL_Rect UiRenderer::Placed(const Op& op) const {
  const float x = op.centre.x - op.width / 2, y = height_ - op.centre.y - op.height / 2;
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
          static_cast<int>(std::lround(op.width)), static_cast<int>(std::lround(op.height))};
}

void UiRenderer::DrawTinted(const Op& op) {
  CachedTexture* t = textures_.Find(op.key);
  if (!t) t = &textures_.Store(op.key, op.art->pixels, op.art->opaque);
  if (!t->texture()) return;
  const bool turned = std::fabs(op.rotation) >= 0.01f;
  SDL_SetTextureColorMod(t->texture(), op.color.r, op.color.g, op.color.b);
  SDL_SetTextureAlphaMod(t->texture(), op.color.a);
  SDL_SetTextureBlendMode(
      t->texture(), t->opaque() && op.color.a == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!turned) {
    const SDL_Rect dst = Placed(op);
    SDL_RenderCopy(renderer_, t->texture(), &op.src, &dst);
  } else {
    SDL_FRect dst{op.centre.x - op.width / 2, height_ - op.centre.y - op.height / 2, op.width, op.height};
    SDL_RenderCopyExF(renderer_, t->texture(), &op.src, &dst, -op.rotation, nullptr, SDL_FLIP_NONE);
  }
}

void UiRenderer::DrawBaked(const Op& op) {
  const std::string tint = std::to_string(op.color.r) + ',' + std::to_string(op.color.g) + ',' +
                           std::to_string(op.color.b) + ',' + std::to_string(op.color.a);
  const std::string part = std::to_string(op.src.x) + ',' + std::to_string(op.src.y) + ',' +
                           std::to_string(op.src.w) + ',' + std::to_string(op.src.h);
  if (std::fabs(op.rotation) < 0.01f) {
    // The tint baked into the art's part; a size that moves is left to the blit, which scales at a
    // third of the cost of baking it anew each frame. A plain rect is baked at its size: filling it
    // costs less than scaling one pixel over it.
    const SDL_Rect dst = Placed(op);
    const bool untinted = op.color == kWhite && op.whole;
    const std::string key = op.art == &plain_
                                ? "plain|" + std::to_string(dst.w) + 'x' + std::to_string(dst.h) + '|' + tint
                            : untinted ? op.key
                                       : op.key + '|' + part + '|' + tint;
    CachedTexture* t = textures_.Find(key);
    if (!t) {
      if (op.art == &plain_) {
        Pixmap filled(dst.w, dst.h);
        filled.Fill(op.color);
        t = &textures_.Store(key, filled, op.color.a == 255);
      } else if (untinted) {
        t = &textures_.Store(key, op.art->pixels, op.art->opaque);
      } else {
        Pixmap baked(op.src.w, op.src.h);
        for (int y = 0; y < op.src.h; ++y)
          for (int x = 0; x < op.src.w; ++x)
            baked.at(x, y) = Tinted(op.art->pixels.at(op.src.x + x, op.src.y + y), op.color);
        t = &textures_.Store(key, baked, op.art->opaque && op.color.a == 255);
      }
    }
    if (!t->texture()) return;
    SDL_SetTextureBlendMode(t->texture(), t->opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, t->texture(), nullptr, &dst);
    return;
  }
  // Turned: resampled over its quad, which bakes in where the quad falls within a pixel.
  const Quad q{op.centre.x, height_ - op.centre.y, op.width, op.height, -op.rotation};
  const float fx = q.cx - std::floor(q.cx), fy = q.cy - std::floor(q.cy);
  std::string key = op.key + '|' + part + '|' + tint;
  for (float v : {q.w, q.h, q.angle, fx, fy}) key += '|' + std::to_string(Fixed(v));
  CachedTexture* t = textures_.Find(key);
  if (!t) t = &textures_.Store(key, Resample(op.art->pixels, op.src, q, op.color), false);
  if (!t->texture()) return;
  SDL_SetTextureBlendMode(t->texture(), SDL_BLENDMODE_BLEND);
  const SDL_Rect dst = Bounds(q);
  SDL_RenderCopy(renderer_, t->texture(), nullptr, &dst);
}

}  // namespace engine::sdl
