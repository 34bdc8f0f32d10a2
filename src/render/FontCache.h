#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <SDL_ttf.h>

namespace coil {

class Font;

// TrueType faces opened at pixel sizes (one em is that many pixels): the
// default font file, or a Font asset's own file or bytes. An asset's faces
// keep the asset alive while they are open, and close once nothing else
// holds it. A face not asked for in idleFrames frames is closed too: texts
// under a zooming camera ask for ever other sizes, and an open face with its
// glyphs costs a few hundred kilobytes.
class FontCache {
public:
  static constexpr int kMaxPixelSize = 512;

  struct Face {
    TTF_Font* font = nullptr;
    // Unique over the cache's life, so that caches keyed by it never mistake
    // a closed face for a new one.
    std::uint64_t id = 0;
    int ascent = 0;
    int lineHeight = 0;
    std::uint64_t lastUsed = 0;
  };

  FontCache(std::string defaultFontPath, int idleFrames);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The face of asset (null: the default font) at a pixel size clamped into
  // 1 .. kMaxPixelSize. An asset whose font does not open falls back to the
  // default font; null when that does not open either (logged once).
  const Face* Get(const std::shared_ptr<const Font>& asset, int pixelSize);
  // Closes the faces of assets that nothing else holds any more.
  void ReleaseUnused();
  // Closes the faces left unused for idleFrames frames (looked at every few
  // frames) and starts the next frame.
  void EndFrame();

  // Faces in the cache, open or failed to open.
  std::size_t Size() const { return m_faces.size(); }

  const std::string& DefaultFontPath() const { return m_defaultPath; }

private:
  struct Key {
    const Font* asset;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<const void*>()(key.asset) * 31u + static_cast<std::size_t>(key.size);
    }
  };

  // Idle faces are looked for once in this many frames.
  static constexpr std::uint64_t kIdleCheckFrames = 32;

  TTF_Font* Open(const Font* asset, int pixelSize);
  void CloseUsedBefore(std::uint64_t frame);
  const Face* Fallback(int pixelSize);

  std::string m_defaultPath;
  int m_idleFrames;
  bool m_ttfReady = false;
  std::unordered_map<Key, Face, KeyHash> m_faces;
  // One reference per asset with open faces; the faces go when it is the last.
  std::unordered_map<const Font*, std::shared_ptr<const Font>> m_assets;
  std::unordered_set<const Font*> m_reportedAssets;
  bool m_reportedDefault = false;
  std::uint64_t m_nextId = 1;
  std::uint64_t m_frame = 0;
};

}  // namespace coil
