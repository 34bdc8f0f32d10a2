/*
 * Maps engine textures to copies the quad batch can draw, held either as SDL textures or as raster
 * texels. Get finds or creates the entry, lets Upload refresh it when the texture's revision
 * differs, and wraps the result through Drawable. A weak pointer in each entry tells when the
 * texture has died, which is what ReleaseUnused sweeps for.
 */
#include "render/TextureCache.h"

#include <string>

#include "engine/EngineLog.h"
#include "engine/Texture.h"

namespace coil {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : m_entries) {
    if (entry.sdl != nullptr) SDL_DestroyTexture(entry.sdl);
  }
}

QuadTexture TextureCache::Drawable(const Entry& entry) const {
  // The raster pointer leads into the map entry itself, so it must not be used after ReleaseUnused
  // has erased that entry. A width of zero means no texels are held.
  if (m_forRaster) return entry.raster.width > 0 ? QuadTexture{nullptr, &entry.raster} : QuadTexture{};
  return {entry.sdl, nullptr};
}

QuadTexture TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return {};
  const Texture* key = texture.get();
  Entry* entry = m_lastKey == key ? m_lastEntry : nullptr;
  if (entry == nullptr) {
    auto [it, inserted] = m_entries.try_emplace(key);
    entry = &it->second;
    // A texture that died and whose address was reused starts afresh.
    if (!inserted && entry->owner.expired()) {
      if (entry->sdl != nullptr) SDL_DestroyTexture(entry->sdl);
      *entry = Entry{};
    }
    // Revision zero is the state of a new or just reset entry, which has no owner yet.
    if (entry->revision == 0) entry->owner = texture;
    m_lastKey = key;
    m_lastEntry = entry;
  }
  if (entry->revision != texture->Revision()) Upload(*entry, *texture);
  return Drawable(*entry);
}

void TextureCache::Upload(Entry& entry, const Texture& texture) {
  // Recorded before anything can fail: if creation fails at revision 3, later draws get an empty
  // result without another attempt until the revision changes.
  entry.revision = texture.Revision();
  ++m_uploads;
  if (m_forRaster) {
    // Rows stay bottom-up as in the texture, as for SDL below.
    entry.raster.AssignRgba(reinterpret_cast<const std::uint8_t*>(texture.Pixels().data()), texture.Width(),
                            texture.Height(), texture.Width() * 4);
    entry.raster.linear = texture.FilterMode() != TextureFilterMode::Point;
    return;
  }
  // An SDL texture cannot be resized, so going from 64x64 to 128x64 needs a new one, while equal
  // sizes reuse the old.
  if (entry.sdl != nullptr && (entry.width != texture.Width() || entry.height != texture.Height())) {
    SDL_DestroyTexture(entry.sdl);
    entry.sdl = nullptr;
  }
  if (entry.sdl == nullptr) {
    // RGBA32 names the byte order of Color32, so the pixels go up unconverted.
    entry.sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                  texture.Height());
    if (entry.sdl == nullptr) {
      EngineLog::Error("SdlRenderer: cannot upload the texture \"" + texture.Name() + "\" (" +
                       std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) +
                       "): " + SDL_GetError());
      return;
    }
    entry.width = texture.Width();
    entry.height = texture.Height();
    SDL_SetTextureBlendMode(entry.sdl, SDL_BLENDMODE_BLEND);
  }
  const bool point = texture.FilterMode() == TextureFilterMode::Point;
  SDL_SetTextureScaleMode(entry.sdl, point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Rows stay bottom-up as in the texture; draws flip them through their texture coordinates.
  SDL_UpdateTexture(entry.sdl, nullptr, texture.Pixels().data(), texture.Width() * 4);
}

void TextureCache::ReleaseUnused() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.owner.expired()) {
      if (it->second.sdl != nullptr) SDL_DestroyTexture(it->second.sdl);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
  // The remembered entry may be among those just erased, and its pointer would dangle.
  m_lastKey = nullptr;
  m_lastEntry = nullptr;
}

}  // namespace coil
