// Draws the UI tree through an SDL renderer, back to front in the UI layer's draw order.
//
// A frame costs what changed. The draw list becomes a list of blits, each with a digest of all that decides
// its pixels; a frame whose blits are the last frame's draws nothing (the target still shows it). The
// longest run of blits at the bottom that stayed the same for a few frames (backgrounds, the board's empty
// frame, a level under a window) is drawn once into a layer texture, which each frame copies before drawing
// the blits above it; a change in that run redraws the layer.
//
// Art is painted on the CPU, sprites by their recipe and text runs by the font, and kept in byte-budgeted
// caches that let the least recently drawn go first. What is at rest is painted at the exact pixel size it
// covers; what changes size (a scale tween) is drawn from art painted at the next of a few size steps and
// scaled by the blit; no art is painted larger than the screen. Painting has a time budget per frame: past
// it, art already painted at another size stands in until a later frame paints the right one.
//
// SDL's software renderer modulates colour and alpha, and rotates, at about ten times the cost of a plain
// blend, so through it a blit's tint, size and rotation are baked into the texture it draws; a GPU renderer
// tints, scales and rotates as it blits. Opaque blits are copied, not blended. The renderer installs its
// font measurer into the UI layer for its lifetime, so layout, wrapping and best fit measure what the
// screen shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/pixmap.h"
#include "engine/art/sprite_art.h"
#include "engine/core/lru_cache.h"
#include "engine/sdl/texture_cache.h"
#include "engine/ui/text_measurer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct UiDrawItem;
struct TextRun;
class Image;
}  // namespace engine

namespace engine::sdl {

class FontLibrary;

// Canvas units to font pixels with SDL_ttf's metrics.
class FontMeasurer final : public TextMeasurer {
 public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  float Width(std::string_view utf8, float fontSize, bool bold) const override;
  float LineHeight(float fontSize) const override;

 private:
  FontLibrary& fonts_;
};

// A sprite or a text run painted at one pixel size.
struct Painting {
  Pixmap pixels;
  bool opaque = false;
};

struct RendererBudgets {
  size_t spriteBytes = 8u << 20;    // sprite art
  size_t textBytes = 3u << 20;      // text art
  size_t textureBytes = 12u << 20;  // what the renderer draws from
  double paintSeconds = 0.004;      // painting a frame may do beyond its first and what cannot wait
  // A frame that keeps the last picture draws nothing, so its painting may go on this long.
  double heldPaintSeconds = 0.010;
};

// Counts since the renderer was made (or reset).
struct RendererStats {
  int framesDrawn = 0;
  int framesSkipped = 0;
  int layerDraws = 0;  // the layer drawn anew or extended
  int spritesPainted = 0;
  int textsRendered = 0;
  int standIns = 0;      // blits drawn from art of another size while the right one waits for its paint
  int framesHeld = 0;    // the last picture kept while art with nothing to stand in for it was painted
  int bandsPainted = 0;  // bands of rows of large sprites, painted a few a frame
};

class UiRenderer {
 public:
  // software: SDL's software renderer draws (tint, size and rotation are baked into textures).
  UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts, bool software, RendererBudgets budgets = {});
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // The engine's Screen follows the output size.
  void SetScreenSize(int width, int height);
  // Clears to the abyss colour and draws every visible graphic, unless the picture is the last frame's;
  // true when it drew. all: draws whatever changed.
  bool Draw(int height, bool all = false);
  // The target lost its pixels (a window exposed): the next Draw draws.
  void Invalidate() { invalid_ = true; }
  // The last Draw kept the last picture while it painted new art: the next frame should come soon.
  bool painting() const { return incomplete_; }
  // Forgets every cache and the layer: the next frame is drawn from scratch, as by a new renderer.
  void Reset();
  // Whether tints and rotations are baked into textures (SDL's software renderer).
  void SetBakeTints(bool bake);
  void SetBudgets(RendererBudgets budgets);

  LruCache<Painting>& spriteCache() { return sprites_; }
  LruCache<Painting>& textCache() { return texts_; }
  TextureCache& textures() { return textures_; }
  const RendererStats& stats() const { return stats_; }
  size_t layerBlits() const { return layerCount_; }

 private:
  struct Op;
  // Painted art by base key (what it shows, whatever its size): longer side to key, for stand-ins.
  using Sides = std::unordered_map<std::string, std::map<int, std::string>>;

  void Collect();
  void AddImage(const UiDrawItem& item);
  void AddText(const UiDrawItem& item);
  void AddOp(Op op, const UiDrawItem& item);
  const Painting* SpritePainting(const Image& image, int width, int height, bool atRest, int radialStep,
                                 std::string& key);
  const Painting* TextPainting(const TextRun& run, int px, bool atRest, std::string& key, int& paintedPx);
  // Keeps a painting under its key, and among the stand-ins of its base unless `sides` is null.
  const Painting* Keep(LruCache<Painting>& cache, Sides* sides, const std::string& key, Pixmap pixels);
  const Painting* StandIn(LruCache<Painting>& cache, Sides& sides, const std::string& base, int side,
                          std::string& key);
  bool MayPaint() const;
  // Past the frame's budget, while a picture is shown: leave this painting to a later frame.
  bool Defer();
  bool AtRest(uint64_t identity, int width, int height);

  void Clear();
  void DrawLayer(size_t from, size_t to);
  void DrawOp(const Op& op);
  SDL_Rect Placed(const Op& op) const;
  void DrawTinted(const Op& op);
  void DrawBaked(const Op& op);
  void SetClip(const Op& op);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  FontMeasurer measurer_;
  bool measurerInstalled_ = false;
  bool bake_;
  RendererBudgets budgets_;
  LruCache<Painting> sprites_;
  LruCache<Painting> texts_;
  TextureCache textures_;
  Sides spriteSides_, textSides_;
  RendererStats stats_;
  int width_ = 0, height_ = 0;

  std::vector<Op> ops_;
  std::vector<uint64_t> lastDigests_;
  std::deque<size_t> unchanged_;  // per recent frame: how many blits at the bottom were the last frame's
  std::unordered_map<uint64_t, uint64_t> sizes_, lastSizes_;  // by graphic and part: the size drawn
  SDL_Texture* layer_ = nullptr;
  size_t layerCount_ = 0;
  bool layerValid_ = false;
  bool invalid_ = true;
  std::chrono::steady_clock::time_point paintUntil_, heldPaintUntil_;
  // Large sprites being painted a band at a time, by painting key; dropped when a frame no longer draws
  // them.
  struct PaintJob {
    SpritePaintJob paint;
    bool touched = true;
  };
  std::unordered_map<std::string, PaintJob> jobs_;
  int paintedThisFrame_ = 0;
  bool incomplete_ = false;  // this frame left art to paint
  int heldFrames_ = 0;
  // The clip set on the target: none, or this rect.
  bool clipOn_ = false;
  int clip_[4] = {};
  Painting plain_;  // one white pixel: a graphic without a sprite
  std::set<std::string> warned_;
};

}  // namespace engine::sdl
