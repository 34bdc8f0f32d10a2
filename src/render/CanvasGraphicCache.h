#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/QuadPlacement.h"
#include "render/TextCache.h"

namespace coil {

class Material;
class Texture;
namespace UI {
class Graphic;
class RectTransform;
}  // namespace UI

// The quads the canvas pass placed for each graphic, in the graphic's local
// units, kept between frames and placed again under the frame's transform
// while nothing they were made from has changed: the graphic's own settings
// (UI::Graphic::Revision), its material's, its rectangle (RectTransform::
// Revision, which layout moves on), what of its transform onto the target
// its layout depends on (the size a text is rendered at: a graphic that
// moves, turns or zooms within that is not laid out again, so texts over a
// following, zooming camera are kept), the textures' revisions, and the text lines drawn (their cache
// must not have freed any since). A kept graphic costs a few comparisons and
// its quads' corners, with no text laid out and no lookups; its quads are
// placed and culled exactly as when they were made. Entries of graphics not
// drawn for a while go.
class CanvasGraphicCache {
public:
  // What a graphic's quads are made from, apart from its textures and text lines.
  struct Source {
    std::uint32_t generation = 0;
    std::uint32_t revision = 0;
    const Material* material = nullptr;
    std::uint32_t materialRevision = 0;
    // The rectangle by its slot and generation, which a later one in its
    // place does not share.
    std::uint32_t rectSlot = 0;
    std::uint32_t rectGeneration = 0;
    std::uint32_t rectRevision = 0;
    // What of the transform from local units to target pixels the layout
    // depends on (the canvas pass's LayoutScale).
    std::uint32_t layoutScale = 0;

    bool operator==(const Source&) const = default;
  };

  struct Entry {
    Source source;
    std::uint64_t textGeneration = 0;
    std::vector<std::pair<std::shared_ptr<const Texture>, std::uint64_t>> textures;
    std::vector<const TextCache::Line*> lines;
    std::vector<PlacedQuad> quads;
    bool valid = false;
    std::uint64_t lastUsed = 0;
  };

  static constexpr std::uint64_t kIdleFrames = 120;

  static Source SourceOf(const UI::Graphic& graphic, const UI::RectTransform* rect, std::uint32_t layoutScale);

  // The graphic's entry, made when it has none.
  Entry& Find(const UI::Graphic& graphic);
  // Whether entry was made from source and nothing it used changed since;
  // its lines then count as drawn this frame.
  bool UpToDate(const Entry& entry, const Source& source, TextCache& texts) const;
  // Starts an entry anew for source; what it uses is added while it is drawn.
  void Restart(Entry& entry, const Source& source, const TextCache& texts) const;

  // Frees the entries of graphics not drawn for kIdleFrames frames and starts
  // the next frame.
  void EndFrame();
  std::size_t Size() const { return m_entries.size(); }

private:
  std::unordered_map<std::uint32_t, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

}  // namespace coil
