#include "engine/sdl/texture_cache.h"

#include <SDL.h>

#include "engine/art/pixmap.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
  Clear();
}

CachedTexture* TextureCache::Find(const std::string& key, int frame) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    ++misses_;
    return nullptr;
  }
  ++hits_;
  it->second.lastUsed = frame;
  return &it->second;
}

SDL_Texture* TextureCache::Upload(const Pixmap& image) {
  if (image.empty() || !renderer_) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     image.width(), image.height());
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

CachedTexture& TextureCache::Store(const std::string& key, const Pixmap& image, const Pixmap* shadow,
                                   int shadowPad, int frame) {
  CachedTexture& e = entries_[key];
  if (e.texture) SDL_DestroyTexture(e.texture);
  if (e.shadow) SDL_DestroyTexture(e.shadow);
  e = CachedTexture{Upload(image), image.width(), image.height(), shadow ? Upload(*shadow) : nullptr,
                    shadowPad,     frame};
  return e;
}

void TextureCache::Sweep(int frame, int keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame - it->second.lastUsed > keepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      if (it->second.shadow) SDL_DestroyTexture(it->second.shadow);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.shadow) SDL_DestroyTexture(e.shadow);
  }
  entries_.clear();
}

}  // namespace engine::sdl
