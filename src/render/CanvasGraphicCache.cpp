#include "render/CanvasGraphicCache.h"

#include <algorithm>

#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace coil {
namespace {

bool SameAffine(const Affine2D& l, const Affine2D& r) {
  return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

}  // namespace

bool CanvasGraphicCache::Source::operator==(const Source& other) const {
  return generation == other.generation && revision == other.revision && material == other.material &&
         materialRevision == other.materialRevision && worldRevision == other.worldRevision && rect == other.rect &&
         rectRevision == other.rectRevision && SameAffine(worldToTarget, other.worldToTarget) &&
         SDL_RectEquals(&bounds, &other.bounds);
}

CanvasGraphicCache::Source CanvasGraphicCache::SourceOf(const UI::Graphic& graphic, const UI::RectTransform* rect,
                                                        const Affine2D& worldToTarget, const SDL_Rect& bounds) {
  Source source;
  source.generation = graphic.SlotGeneration();
  source.revision = graphic.Revision();
  if (const auto& material = graphic.GetMaterial()) {
    source.material = material.get();
    source.materialRevision = material->Revision();
  }
  source.worldRevision = graphic.GetNode().WorldRevision();
  source.rect = rect;
  source.rectRevision = rect != nullptr ? rect->Revision() : 0;
  source.worldToTarget = worldToTarget;
  source.bounds = bounds;
  return source;
}

CanvasGraphicCache::Entry& CanvasGraphicCache::Find(const UI::Graphic& graphic) {
  Entry& entry = m_entries[graphic.SlotIndex()];
  entry.lastUsed = m_frame;
  return entry;
}

bool CanvasGraphicCache::UpToDate(Entry& entry, const Source& source, TextCache& texts) const {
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
  entry.record.Clear();
  entry.drawn = false;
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
