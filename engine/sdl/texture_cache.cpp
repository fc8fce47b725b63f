/*
 * Uploads pixmaps as SDL textures and hands them to the cache, whose entries own and destroy them.
 * An entry is stored even when no texture could be made, so callers must check texture() for null.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>

#include "engine/art/pixmap.h"

namespace engine::sdl {

CachedTexture& CachedTexture::operator=(CachedTexture&& o) noexcept {
  if (this != &o) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Emptying the source keeps two objects from destroying the same texture.
    texture_ = std::exchange(o.texture_, nullptr);
    width_ = o.width_;
    height_ = o.height_;
    opaque_ = o.opaque_;
  }
  return *this;
}

CachedTexture::~CachedTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

CachedTexture& TextureCache::Store(const std::string& key, const Pixmap& image, bool opaque) {
  SDL_Texture* t = nullptr;
  if (!image.empty() && renderer_) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                          image.height());
    if (t) {
      // Pixmap rows are tightly packed, four bytes a pixel.
      SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
  }
  // The cost charged to the budget: 256 x 128 counts as 131072 bytes.
  const size_t bytes = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4;
  return cache_.Insert(key, CachedTexture(t, image.width(), image.height(), opaque), bytes);
}

}  // namespace engine::sdl
