#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <SDL.h>

#include "render/QuadBatch.h"
#include "render/SoftwareRaster.h"

namespace coil {

class Texture;

// The back end's copies of the engine's textures, keyed by texture identity:
// SDL textures, or for the software rasteriser premultiplied texel copies. A
// texture is uploaded when first drawn and again when its revision changes;
// the copy is freed once the texture itself is gone.
class TextureCache {
public:
  // forRaster: keep texel copies for the software rasteriser instead of SDL
  // textures.
  explicit TextureCache(SDL_Renderer* renderer, bool forRaster = false)
      : m_renderer(renderer), m_forRaster(forRaster) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // What to draw texture with; empty (logged once per revision) when the
  // upload fails.
  QuadTexture Get(const std::shared_ptr<Texture>& texture);
  // Frees the copies of textures that no longer exist.
  void ReleaseUnused();

  std::size_t Size() const { return m_entries.size(); }
  // Uploads made so far, first ones and repeated ones.
  std::uint64_t UploadCount() const { return m_uploads; }

private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    SDL_Texture* sdl = nullptr;
    RasterTexture raster;
    std::uint64_t revision = 0;
    int width = 0;
    int height = 0;
  };

  void Upload(Entry& entry, const Texture& texture);

  QuadTexture Drawable(const Entry& entry) const;

  SDL_Renderer* m_renderer;
  bool m_forRaster;
  std::unordered_map<const Texture*, Entry> m_entries;
  const Texture* m_lastKey = nullptr;
  Entry* m_lastEntry = nullptr;
  std::uint64_t m_uploads = 0;
};

}  // namespace coil
