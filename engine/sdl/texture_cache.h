// Textures made once and kept while they are drawn: sprites by (id, pixel size, fill), text runs by
// (text, pixel size, face). A texture not drawn for a while is let go, so animated sizes do not pile up.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Pixmap;
class SpriteArt;
}  // namespace engine

namespace engine::sdl {

class FontLibrary;

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  // Sprites with a drop shadow: the blurred copy, `shadowPad` pixels wider on each side.
  SDL_Texture* shadow = nullptr;
  int shadowPad = 0;
  int lastUsed = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when nothing is cached under this key.
  CachedTexture* Find(const std::string& key, int frame);
  // Uploads the image (and its shadow, if any) under this key; an empty image caches an empty entry.
  CachedTexture& Store(const std::string& key, const Pixmap& image, const Pixmap* shadow, int shadowPad,
                       int frame);
  // Lets go of what was not used in the last `keepFrames` frames.
  void Sweep(int frame, int keepFrames);
  void Clear();

  size_t size() const { return entries_.size(); }
  size_t hits() const { return hits_; }
  size_t misses() const { return misses_; }

 private:
  SDL_Texture* Upload(const Pixmap& image);
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, CachedTexture> entries_;
  size_t hits_ = 0, misses_ = 0;
};

}  // namespace engine::sdl
