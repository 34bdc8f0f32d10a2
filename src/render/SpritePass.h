#pragma once

#include <cstdint>
#include <vector>

#include "render/CameraProjection.h"

namespace coil {

class Engine;
class QuadBatch;
class SpriteRenderer;
class TextureCache;

// Draws the world: every enabled sprite renderer on a node active in the
// hierarchy, through one camera. Lower sorting orders draw first, so higher
// ones end up on top; equal orders draw in the engine's list order, which is
// the order the renderers were enabled in (the later enabled on top).
class SpritePass {
public:
  // Sprites drawn by the last Draw (culled and hidden ones not counted).
  std::uint32_t DrawnCount() const { return m_drawn; }

  void Draw(Engine& engine, const CameraProjection& view, TextureCache& textures, QuadBatch& batch);

private:
  struct Item {
    int order;
    std::uint32_t index;
    SpriteRenderer* renderer;
  };

  std::vector<Item> m_items;
  std::uint32_t m_drawn = 0;
};

}  // namespace coil
