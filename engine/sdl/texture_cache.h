// SDL textures made from pixmaps and kept in a byte-budgeted cache (engine/core/lru_cache.h): the least
// recently drawn go first once the budget is full, never one drawn in the current frame.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/lru_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Pixmap;
}  // namespace engine

namespace engine::sdl {

// Owns its texture.
class CachedTexture {
 public:
  CachedTexture() = default;
  CachedTexture(SDL_Texture* texture, int width, int height, bool opaque)
      : texture_(texture), width_(width), height_(height), opaque_(opaque) {}
  CachedTexture(CachedTexture&& o) noexcept { *this = std::move(o); }
  CachedTexture& operator=(CachedTexture&& o) noexcept;
  ~CachedTexture();

  SDL_Texture* texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Every pixel has alpha 255: copying it is blending it.
  bool opaque() const { return opaque_; }

 private:
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool opaque_ = false;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, size_t budgetBytes) : renderer_(renderer), cache_(budgetBytes) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when nothing is kept under this key.
  CachedTexture* Find(std::string_view key) { return cache_.Find(key); }
  // Uploads the image under this key; an empty image keeps an empty entry.
  CachedTexture& Store(const std::string& key, const Pixmap& image, bool opaque);

  // A new frame: what the last one drew may go once the budget needs it.
  void NextFrame() { cache_.NextRound(); }
  void Trim() { cache_.Trim(); }
  void Clear() { cache_.Clear(); }
  void SetBudget(size_t bytes) { cache_.SetBudget(bytes); }

  size_t size() const { return cache_.size(); }
  size_t bytes() const { return cache_.bytes(); }
  size_t hits() const { return cache_.hits(); }
  size_t misses() const { return cache_.misses(); }

 private:
  SDL_Renderer* renderer_;
  LruCache<CachedTexture> cache_;
};

}  // namespace engine::sdl
