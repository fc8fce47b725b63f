#include "engine/sdl/ui_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/art/palette.h"
#include "engine/art/sprite_art.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdl/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::sdl {

namespace {
constexpr int kSweepEvery = 120;  // draws
constexpr int kKeepFor = 600;     // draws a texture may go unused before it is let go
constexpr int kMaxSpritePixels = 4096;

SDL_Color ToSdl(Color c) {
  Rgba8 q = ToRgba8(c);
  return {q.r, q.g, q.b, q.a};
}

// One textured rectangle on screen: its centre (y up), its size in pixels and its rotation.
struct Placement {
  Vector2 centre;
  float width = 0, height = 0;
  float rotation = 0;  // degrees counter-clockwise
};

void Blit(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const Placement& p, Color color,
          int screenH) {
  if (!t) return;
  SDL_Color c = ToSdl(color);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  float x = p.centre.x - p.width / 2, y = screenH - p.centre.y - p.height / 2;
  if (std::fabs(p.rotation) < 0.01f) {
    // Unrotated sprites land on whole pixels: they were painted at exactly this size.
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                 static_cast<int>(std::lround(p.width)), static_cast<int>(std::lround(p.height))};
    SDL_RenderCopy(r, t, src, &dst);
  } else {
    SDL_FRect dst{x, y, p.width, p.height};
    SDL_RenderCopyExF(r, t, src, &dst, -p.rotation, nullptr, SDL_FLIP_NONE);
  }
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
}  // namespace

float FontMeasurer::Width(std::string_view utf8, float fontSize, bool bold) const {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return fonts_.Measure(utf8, px, bold).width * (fontSize / px);
}

float FontMeasurer::LineHeight(float fontSize) const {
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return fonts_.LineHeight(px, false) * (fontSize / px);
}

UiRenderer::UiRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), measurer_(fonts), sprites_(renderer), texts_(renderer) {
  if (fonts_.available()) {
    InstallTextMeasurer(&measurer_);
    measurerInstalled_ = true;
  }
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

UiRenderer::~UiRenderer() {
  if (measurerInstalled_ && Engine::Find()) InstallTextMeasurer(nullptr);
}

void UiRenderer::SetScreenSize(int width, int height) {
  Screen::SetSize(width, height);
}

void UiRenderer::Draw(int height) {
  if (!renderer_) return;
  height_ = height;
  ++draws_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color bg = ToSdl(palette::abyss);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  UiTraversal::Visit([this](const UiDrawItem& item) {
    if (!item.drawn || (item.color.a <= 0 && item.kind != UiDrawKind::Text)) return;
    ApplyClip(item);
    if (item.image) DrawImage(item);
    if (item.text) DrawText(item);
  });
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (draws_ % kSweepEvery == 0) {
    sprites_.Sweep(draws_, kKeepFor);
    texts_.Sweep(draws_, kKeepFor);
  }
}

void UiRenderer::ApplyClip(const UiDrawItem& item) {
  if (!item.clipped) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::floor(item.clip.xMin())), x1 = static_cast<int>(std::ceil(item.clip.xMax()));
  int top = static_cast<int>(std::floor(height_ - item.clip.yMax()));
  int bottom = static_cast<int>(std::ceil(height_ - item.clip.yMin()));
  // An empty clip would mean "no clip" to SDL: keep one pixel off screen instead.
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void UiRenderer::DrawImage(const UiDrawItem& item) {
  const Image& image = *item.image;
  Color color = item.color;
  const SpriteArt& art = Art();
  const SpriteArt::Entry* recipe = image.sprite.empty() ? nullptr : art.Find(image.sprite);
  if (!image.sprite.empty() && !recipe && warned_.insert(image.sprite).second)
    Log::Warning("Renderer: no sprite recipe \"" + image.sprite + "\"; drawing a plain rect");

  Rect local = recipe && recipe->aspect > 0 ? image.DrawRect(recipe->aspect) : item.rect;
  Vector2 bl = item.toScreen.Apply(local.min());
  Vector2 tl = item.toScreen.Apply({local.xMin(), local.yMax()});
  Vector2 br = item.toScreen.Apply({local.xMax(), local.yMin()});
  int w = std::clamp(static_cast<int>(std::lround(Vector2::Distance(bl, br))), 0, kMaxSpritePixels);
  int h = std::clamp(static_cast<int>(std::lround(Vector2::Distance(bl, tl))), 0, kMaxSpritePixels);
  if (w == 0 || h == 0) return;

  bool filled = image.type == ImageType::Filled;
  float amount = filled ? mathf::Clamp01(image.fillAmount) : 1;
  if (amount <= 0) return;
  bool radial =
      filled && image.fillMethod != FillMethod::Horizontal && image.fillMethod != FillMethod::Vertical;
  // Radial fills are baked into the texture (in 1/256 steps); strips only crop it.
  int step = radial ? static_cast<int>(std::lround(amount * 256)) : 256;

  std::string key = image.sprite + '|' + std::to_string(w) + 'x' + std::to_string(h);
  if (radial && step < 256)
    key += "|r" + std::to_string(static_cast<int>(image.fillMethod)) + ':' +
           std::to_string(image.fillOrigin) + (image.fillClockwise ? "c" : "a") + std::to_string(step);
  CachedTexture* tex = sprites_.Find(key, draws_);
  if (!tex) {
    Pixmap pix;
    if (recipe) {
      pix = art.Paint(image.sprite, w, h);
    } else {
      pix = Pixmap(w, h);
      pix.Fill({255, 255, 255, 255});
    }
    if (radial && step < 256) {
      Fan f = RadialFan(image.fillMethod, image.fillOrigin, image.fillClockwise);
      MaskRadialFill(pix, step / 256.f, {f.u * w, f.v * h}, f.start, f.arc, image.fillClockwise);
    }
    Pixmap shadow;
    int pad = 0;
    if (recipe && recipe->shadow) {
      pad = std::max(2, static_cast<int>(std::lround(std::min(w, h) * 0.09f)));
      shadow = MakeShadow(pix, pad, palette::shadow);
    }
    tex = &sprites_.Store(key, pix, shadow.empty() ? nullptr : &shadow, pad, draws_);
  }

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
  Placement place{at((u0 + u1) / 2, (v0 + v1) / 2), w * (u1 - u0), h * (v1 - v0), item.rotation};
  SDL_Rect src{static_cast<int>(std::lround(u0 * w)), static_cast<int>(std::lround((1 - v1) * h)),
               std::max(1, static_cast<int>(std::lround((u1 - u0) * w))),
               std::max(1, static_cast<int>(std::lround((v1 - v0) * h)))};

  if (tex->shadow && u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) {
    // Falls a little below the shape, whatever the rotation: the light is above the screen.
    Placement s = place;
    s.width += 2 * tex->shadowPad;
    s.height += 2 * tex->shadowPad;
    s.centre.y -= tex->shadowPad * 0.45f;
    Blit(renderer_, tex->shadow, nullptr, s, {1, 1, 1, color.a}, height_);
  }
  Blit(renderer_, tex->texture, &src, place, color, height_);
}

void UiRenderer::DrawText(const UiDrawItem& item) {
  const TextLayout& layout = item.text->Layout();
  int px = static_cast<int>(std::lround(layout.fontSize * item.pixelScale));
  if (px < 1 || item.pixelScale <= 0) return;
  for (const TextLine& line : layout.lines) {
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      Color color = item.RunColor(run);
      if (color.a <= 0) continue;
      std::string key = run.text + '|' + std::to_string(px) + (run.bold ? 'b' : 'r');
      CachedTexture* tex = texts_.Find(key, draws_);
      if (!tex) {
        SDL_Surface* s = fonts_.RenderWhite(run.text, px, run.bold);
        Pixmap pix;
        if (s) {
          pix = Pixmap(s->w, s->h);
          SDL_LockSurface(s);
          for (int y = 0; y < s->h; ++y)
            std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, s->w * 4,
                        reinterpret_cast<uint8_t*>(pix.data()) + static_cast<size_t>(y) * s->w * 4);
          SDL_UnlockSurface(s);
          SDL_FreeSurface(s);
        }
        tex = &texts_.Store(key, pix, nullptr, 0, draws_);
      }
      if (!tex->texture) continue;
      float wLocal = tex->width / item.pixelScale, hLocal = tex->height / item.pixelScale;
      Vector2 centre = item.toScreen.Apply({run.x + wLocal / 2, line.top - hLocal / 2});
      Blit(renderer_, tex->texture, nullptr,
           {centre, static_cast<float>(tex->width), static_cast<float>(tex->height), item.rotation}, color,
           height_);
    }
  }
}

}  // namespace engine::sdl
