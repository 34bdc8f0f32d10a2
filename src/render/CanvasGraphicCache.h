#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "render/Affine2D.h"
#include "render/QuadBatch.h"
#include "render/TextCache.h"

namespace coil {

class Material;
class Node;
class Texture;
class TextureCache;
namespace UI {
class Graphic;
class RectTransform;
}  // namespace UI

// What the canvas pass sent to the batch for each graphic, kept between
// frames and sent again while nothing it was made from has changed: the
// graphic's own settings (UI::Graphic::Revision), its material's, its node's
// world transform (Node::WorldRevision), its rectangle (RectTransform::Revision),
// the canvas's view onto the target, the clip, the textures' revisions, and
// the text lines it drew (their cache must not have freed any since). Each
// of those moves on in the setters and passes that change it, so an
// unchanged graphic costs a few comparisons and its quads, with no text
// laid out and no lookups. Entries of graphics not drawn for a while go.
class CanvasGraphicCache {
public:
  // What a graphic is drawn from, apart from its textures and text lines.
  struct Source {
    std::uint32_t generation = 0;
    std::uint32_t revision = 0;
    const Material* material = nullptr;
    std::uint32_t materialRevision = 0;
    std::uint32_t worldRevision = 0;
    const UI::RectTransform* rect = nullptr;
    std::uint32_t rectRevision = 0;
    Affine2D worldToTarget;
    SDL_Rect bounds{};

    bool operator==(const Source& other) const;
  };

  struct Entry {
    Source source;
    std::uint64_t textGeneration = 0;
    std::vector<std::pair<std::shared_ptr<const Texture>, std::uint64_t>> textures;
    std::vector<const TextCache::Line*> lines;
    BatchRecord record;
    bool drawn = false;
    bool valid = false;
    std::uint64_t lastUsed = 0;
  };

  static Source SourceOf(const UI::Graphic& graphic, const UI::RectTransform* rect, const Affine2D& worldToTarget,
                         const SDL_Rect& bounds);

  // The graphic's entry, made when it has none. Up to date when it was made
  // from source and nothing it used changed since; its lines then count as
  // drawn this frame.
  Entry& Find(const UI::Graphic& graphic);
  bool UpToDate(Entry& entry, const Source& source, TextCache& texts) const;
  // Starts an entry anew for source; what it uses is added while it is drawn.
  void Restart(Entry& entry, const Source& source, const TextCache& texts) const;

  // Frees the entries of graphics not drawn for kIdleFrames frames and starts
  // the next frame.
  void EndFrame();
  std::size_t Size() const { return m_entries.size(); }

  static constexpr std::uint64_t kIdleFrames = 120;

private:
  std::unordered_map<std::uint32_t, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

}  // namespace coil
