/*
 * Turns strings into drawable lines and keeps them in a map keyed by face id and text. Get looks a
 * line up, renders it on a miss and stamps it with the current frame. EndFrame weighs those stamps
 * against the frame counter to choose what Evict frees, so it belongs after the frame's last Get
 * or Touch.
 */
#include "render/TextCache.h"

#include "engine/EngineLog.h"

namespace coil {

TextCache::~TextCache() {
  for (auto& [key, entry] : m_lines) {
    if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
  }
}

const TextCache::Line& TextCache::Get(const FontCache::Face& face, std::string_view text) {
  static const Line kEmpty;
  if (text.empty() || face.font == nullptr) return kEmpty;
  auto it = m_lines.find(KeyView{face.id, text});
  if (it == m_lines.end()) {
    Key key{face.id, std::string(text)};
    // The entry is stored before rendering, so a failed render stays cached as a line without a
    // texture and is not tried again until it is evicted.
    it = m_lines.try_emplace(std::move(key)).first;
    Render(face.font, it->first.text, it->second);
  }
  it->second.line.lastUsed = m_frame;
  return it->second.line;
}

void TextCache::Render(TTF_Font* font, const std::string& text, Entry& entry) {
  ++m_renders;
  Line& line = entry.line;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) {
    EngineLog::Error(std::string("SdlRenderer: cannot render a text: ") + TTF_GetError());
    return;
  }
  if (m_forRaster) {
    if (entry.raster.AssignSurface(surface)) {
      // Points into the map's own entry, whose address stays put when the map grows.
      line.raster = &entry.raster;
      line.width = surface->w;
      line.height = surface->h;
    } else {
      EngineLog::Error(std::string("SdlRenderer: cannot convert a text: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return;
  }
  line.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
  if (line.texture != nullptr) {
    line.width = surface->w;
    line.height = surface->h;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
  } else {
    EngineLog::Error(std::string("SdlRenderer: cannot upload a text of ") + std::to_string(surface->w) + "x" +
                     std::to_string(surface->h) + " pixels: " + SDL_GetError());
  }
  SDL_FreeSurface(surface);
}

void TextCache::EndFrame() {
  if (m_lines.size() > static_cast<std::size_t>(m_maxLines)) {
    Evict(m_frame);
  } else if (m_frame % 32 == 0 && m_frame >= static_cast<std::uint64_t>(m_idleFrames)) {
    // With 100 idle frames, frame 128 frees lines last used before frame 28. The test above keeps
    // this unsigned subtraction from wrapping in early frames.
    Evict(m_frame - static_cast<std::uint64_t>(m_idleFrames));
  }
  ++m_frame;
}

void TextCache::Evict(std::uint64_t usedBefore) {
  const std::size_t freed = std::erase_if(m_lines, [&](auto& item) {
    if (item.second.line.lastUsed >= usedBefore) return false;
    if (item.second.line.texture != nullptr) SDL_DestroyTexture(item.second.line.texture);
    return true;
  });
  if (freed > 0) ++m_generation;
}

}  // namespace coil
