#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <SDL.h>

#include "render/FontCache.h"
#include "render/SoftwareRaster.h"

namespace coil {

// Lines of text rendered once into white textures (draws tint them), kept
// while they are drawn and freed after a while unused, so a label drawn
// every frame costs one lookup. For the software rasteriser the lines are
// kept as its texel copies instead of SDL textures.
class TextCache {
public:
  struct Line {
    SDL_Texture* texture = nullptr;
    const RasterTexture* raster = nullptr;
    int width = 0;
    int height = 0;
    // The frame it was last drawn in (Touch marks it for lines kept elsewhere).
    mutable std::uint64_t lastUsed = 0;

    bool Drawable() const { return texture != nullptr || raster != nullptr; }
  };

  TextCache(SDL_Renderer* renderer, int idleFrames, int maxLines, bool forRaster = false)
      : m_renderer(renderer), m_idleFrames(idleFrames), m_maxLines(maxLines), m_forRaster(forRaster) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The line rendered with face; a line without a texture for empty text or
  // when rendering fails.
  const Line& Get(const FontCache::Face& face, std::string_view text);
  // Marks a line got earlier as drawn this frame, as Get would; valid while
  // Generation() has not moved since that Get.
  void Touch(const Line& line) const { line.lastUsed = m_frame; }
  // Moves on whenever lines are freed: references to lines got before are
  // then no longer safe to use.
  std::uint64_t Generation() const { return m_generation; }
  // Frees lines left unused for too long (or, over the cap, every line not
  // drawn this frame) and starts the next frame.
  void EndFrame();

  std::size_t Size() const { return m_lines.size(); }
  std::uint64_t RenderCount() const { return m_renders; }

private:
  struct KeyView {
    std::uint64_t face;
    std::string_view text;
  };
  struct Key {
    std::uint64_t face;
    std::string text;
    operator KeyView() const { return {face, text}; }
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const {
      return std::hash<std::string_view>()(key.text) ^ (std::hash<std::uint64_t>()(key.face) * 0x9e3779b97f4a7c15ull);
    }
    std::size_t operator()(const Key& key) const { return (*this)(KeyView(key)); }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const KeyView& l, const KeyView& r) const { return l.face == r.face && l.text == r.text; }
  };
  struct Entry {
    Line line;
    RasterTexture raster;
  };

  void Render(TTF_Font* font, const std::string& text, Entry& entry);
  void Evict(std::uint64_t usedBefore);

  SDL_Renderer* m_renderer;
  int m_idleFrames;
  int m_maxLines;
  bool m_forRaster;
  std::unordered_map<Key, Entry, Hash, Equal> m_lines;
  std::uint64_t m_frame = 0;
  std::uint64_t m_renders = 0;
  std::uint64_t m_generation = 0;
};

}  // namespace coil
