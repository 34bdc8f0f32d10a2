/*
 * Keeps one map entry for each pair of font asset and clamped pixel size, failed openings
 * included, so a broken font is not tried again while its entry lasts. Get stamps the entry it
 * finds with the current frame number, which EndFrame advances and measures idleness against. A
 * face pointer it returned survives later insertions, as unordered_map nodes stay put, but not the
 * erasing done by ReleaseUnused and EndFrame.
 */
#include "render/FontCache.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/ui/Font.h"

namespace coil {

FontCache::FontCache(std::string defaultFontPath, int idleFrames)
    : m_defaultPath(std::move(defaultFontPath)), m_idleFrames(std::max(1, idleFrames)) {
  // TTF_Init counts its callers, so several back ends may live at once.
  m_ttfReady = TTF_Init() == 0;
  if (!m_ttfReady) EngineLog::Error(std::string("SdlRenderer: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
  // Faces close before TTF_Quit and before m_assets is destroyed, because a face opened from
  // memory still reads its asset's bytes.
  for (auto& [key, face] : m_faces) {
    if (face.font != nullptr) TTF_CloseFont(face.font);
  }
  m_faces.clear();
  if (m_ttfReady) TTF_Quit();
}

const FontCache::Face* FontCache::Get(const std::shared_ptr<const Font>& asset, int pixelSize) {
  if (!m_ttfReady) return nullptr;
  const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
  const Key key{asset.get(), size};
  auto it = m_faces.find(key);
  if (it == m_faces.end()) {
    // The asset is held before opening, so bytes read by the face outlive it.
    if (asset) m_assets.try_emplace(asset.get(), asset);
    Face face;
    face.font = Open(asset.get(), size);
    if (face.font != nullptr) {
      face.id = m_nextId++;
      face.ascent = TTF_FontAscent(face.font);
      face.lineHeight = TTF_FontHeight(face.font);
    }
    it = m_faces.emplace(key, face).first;
  }
  it->second.lastUsed = m_frame;
  if (it->second.font != nullptr) return &it->second;
  // The recursion through Fallback ends after one step: it passes a null asset, whose own failure
  // gives null here.
  return asset ? Fallback(size) : nullptr;
}

const FontCache::Face* FontCache::Fallback(int pixelSize) {
  static const std::shared_ptr<const Font> defaultFont;
  return Get(defaultFont, pixelSize);
}

TTF_Font* FontCache::Open(const Font* asset, int pixelSize) {
  if (asset == nullptr) {
    TTF_Font* font = TTF_OpenFont(m_defaultPath.c_str(), pixelSize);
    if (font == nullptr && !m_reportedDefault) {
      m_reportedDefault = true;
      EngineLog::Error("SdlRenderer: cannot open the default font \"" + m_defaultPath + "\": " + TTF_GetError() +
                       "; texts are not drawn");
    }
    return font;
  }
  TTF_Font* font = nullptr;
  const auto& bytes = asset->Bytes();
  if (!bytes.empty()) {
    // The stream reads the asset's bytes in place, without a copy. The 1 below makes SDL_ttf close
    // the stream itself, even when opening fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream != nullptr) font = TTF_OpenFontRW(stream, 1, pixelSize);
  } else if (!asset->FilePath().empty()) {
    font = TTF_OpenFont(asset->FilePath().c_str(), pixelSize);
  } else {
    // TTF_GetError reads the same SDL error string, so this text appears in the message below.
    SDL_SetError("it has neither a file nor bytes");
  }
  if (font == nullptr && m_reportedAssets.insert(asset).second) {
    EngineLog::Error("SdlRenderer: cannot open the font \"" + asset->Name() + "\": " + TTF_GetError() +
                     "; the default font is used instead");
  }
  return font;
}

void FontCache::ReleaseUnused() {
  for (auto asset = m_assets.begin(); asset != m_assets.end();) {
    if (asset->second.use_count() > 1) {
      ++asset;
      continue;
    }
    std::erase_if(m_faces, [&](auto& item) {
      if (item.first.asset != asset->first) return false;
      if (item.second.font != nullptr) TTF_CloseFont(item.second.font);
      return true;
    });
    // A new asset may later get the same address; its failure must be logged again.
    m_reportedAssets.erase(asset->first);
    asset = m_assets.erase(asset);
  }
}

void FontCache::EndFrame() {
  const auto idle = static_cast<std::uint64_t>(m_idleFrames);
  // The second test keeps the unsigned subtraction from wrapping. With 100 idle frames, the check
  // at frame 128 closes faces last used before frame 28.
  if (m_frame % kIdleCheckFrames == 0 && m_frame >= idle) CloseUsedBefore(m_frame - idle);
  ++m_frame;
}

void FontCache::CloseUsedBefore(std::uint64_t frame) {
  std::erase_if(m_faces, [&](auto& item) {
    if (item.second.lastUsed >= frame) return false;
    if (item.second.font != nullptr) TTF_CloseFont(item.second.font);
    return true;
  });
  // An asset is held only while it has faces here.
  std::erase_if(m_assets, [&](const auto& asset) {
    for (const auto& [key, face] : m_faces) {
      if (key.asset == asset.first) return false;
    }
    m_reportedAssets.erase(asset.first);
    return true;
  });
}

}  // namespace coil
