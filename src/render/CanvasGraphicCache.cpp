#include "render/CanvasGraphicCache.h"

#include <algorithm>

#include "engine/Material.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace coil {

CanvasGraphicCache::Source CanvasGraphicCache::SourceOf(const UI::Graphic& graphic, const UI::RectTransform* rect,
                                                        std::uint32_t layoutScale) {
  Source source;
  source.generation = graphic.SlotGeneration();
  source.revision = graphic.Revision();
  if (const auto& material = graphic.GetMaterial()) {
    source.material = material.get();
    source.materialRevision = material->Revision();
  }
  if (rect != nullptr) {
    source.rectSlot = rect->SlotIndex();
    source.rectGeneration = rect->SlotGeneration();
    source.rectRevision = rect->Revision();
  }
  source.layoutScale = layoutScale;
  return source;
}

CanvasGraphicCache::Entry& CanvasGraphicCache::Find(const UI::Graphic& graphic) {
  Entry& entry = m_entries[graphic.SlotIndex()];
  entry.lastUsed = m_frame;
  return entry;
}

bool CanvasGraphicCache::UpToDate(const Entry& entry, const Source& source, TextCache& texts) const {
  if (!entry.valid || !(entry.source == source)) return false;
  if (!entry.lines.empty() && entry.textGeneration != texts.Generation()) return false;
  for (const auto& [texture, revision] : entry.textures) {
    if (texture->Revision() != revision) return false;
  }
  for (const TextCache::Line* line : entry.lines) texts.Touch(*line);
  return true;
}

void CanvasGraphicCache::Restart(Entry& entry, const Source& source, const TextCache& texts) const {
  entry.source = source;
  entry.textGeneration = texts.Generation();
  entry.textures.clear();
  entry.lines.clear();
  entry.quads.clear();
  entry.valid = true;
}

void CanvasGraphicCache::EndFrame() {
  if (m_frame % 32 == 0 && m_frame >= kIdleFrames) {
    const std::uint64_t usedBefore = m_frame - kIdleFrames;
    std::erase_if(m_entries, [&](const auto& item) { return item.second.lastUsed < usedBefore; });
  }
  ++m_frame;
}

}  // namespace coil
