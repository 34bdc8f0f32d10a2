#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"
#include "render/QuadBatch.h"
#include "render/QuadPlacement.h"

namespace coil {

class Node;

// The mesh of one graphic whose node has mesh effects (UI::IMeshModifier):
// its quads gathered as triangles in local units, handed to each effect, and
// drawn from what they leave. A text line is one quad per character: slices
// of the line's texture between the widths of its prefixes. Each group of six vertices keeps the texture of
// the quad it came from (the last one's past the original count). The
// buffers keep their capacity, so steady frames allocate nothing.
class UiMesh {
public:
  // Gathers the node's active effects; false when it has none.
  bool CollectEffects(const Node& node);
  void Clear();
  void AddQuad(const QuadPlacement& quad, const QuadTexture& texture, const Color& color);
  // line: the quad of a whole rendered line of text, pixelWidth pixels wide
  // in its texture, sliced into one quad per character of text.
  void AddCharacters(const QuadPlacement& line, const QuadTexture& texture, const Color& color, TTF_Font* font,
                     std::string_view text, int pixelWidth);
  // Runs the effects, then draws the triangles. True when any were drawn.
  bool Submit(const Affine2D& localToTarget, QuadBatch& batch, const SDL_Rect& bounds);

private:
  std::vector<UI::IMeshModifier*> m_effects;
  std::vector<UI::UIVertex> m_triangles;
  std::vector<QuadTexture> m_textures;
  std::vector<SDL_Vertex> m_target;
  std::string m_prefix;
};

// Where a graphic's quads go: straight into the batch (and, when record is
// set, into it too), or into a mesh for its effects.
struct QuadSink {
  QuadBatch& batch;
  UiMesh* mesh;
  std::vector<PlacedQuad>* record = nullptr;

  bool Add(const QuadPlacement& quad, const QuadTexture& texture, const Color& color, const SDL_Rect& bounds) const {
    if (mesh == nullptr) return Place(quad, texture, color, bounds);
    mesh->AddQuad(quad, texture, color);
    return true;
  }
  bool AddLine(const QuadPlacement& quad, const QuadTexture& texture, const Color& color, const SDL_Rect& bounds,
               TTF_Font* font, std::string_view text, int pixelWidth) const {
    if (mesh == nullptr) return Place(quad, texture, color, bounds);
    mesh->AddCharacters(quad, texture, color, font, text, pixelWidth);
    return true;
  }
  bool Place(const QuadPlacement& quad, const QuadTexture& texture, const Color& color, const SDL_Rect& bounds) const {
    if (record != nullptr) record->push_back({quad, texture, color});
    return quad.AddTo(batch, texture, color, bounds);
  }
};

}  // namespace coil
