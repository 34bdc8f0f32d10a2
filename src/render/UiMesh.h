#pragma once

#include <vector>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"
#include "render/QuadBatch.h"
#include "render/QuadPlacement.h"

namespace coil {

class Node;

// The mesh of one graphic whose node has mesh effects (UI::IMeshModifier):
// its quads gathered as triangles in local units, handed to each effect, and
// drawn from what they leave. Each group of six vertices keeps the texture of
// the quad it came from (the last one's past the original count). The
// buffers keep their capacity, so steady frames allocate nothing.
class UiMesh {
public:
  // Gathers the node's active effects; false when it has none.
  bool CollectEffects(const Node& node);
  void Clear();
  void AddQuad(const QuadPlacement& quad, const QuadTexture& texture, const Color& color);
  // Runs the effects, then draws the triangles. True when any were drawn.
  bool Submit(const Affine2D& localToTarget, QuadBatch& batch, const SDL_Rect& bounds);

private:
  std::vector<UI::IMeshModifier*> m_effects;
  std::vector<UI::UIVertex> m_triangles;
  std::vector<QuadTexture> m_textures;
  std::vector<SDL_Vertex> m_target;
};

// Where a graphic's quads go: straight into the batch, or into a mesh for
// its effects.
struct QuadSink {
  QuadBatch& batch;
  UiMesh* mesh;

  bool Add(const QuadPlacement& quad, const QuadTexture& texture, const Color& color, const SDL_Rect& bounds) const {
    if (mesh == nullptr) return quad.AddTo(batch, texture, color, bounds);
    mesh->AddQuad(quad, texture, color);
    return true;
  }
};

}  // namespace coil
