#pragma once

#include <cstdint>
#include <vector>

#include "render/CameraProjection.h"

namespace coil {

class Camera;
class Canvas;
class Engine;
class FontCache;
class Node;
class QuadBatch;
class TextCache;
class TextureCache;

// Draws the user interface after the world. Canvases that draw through a
// camera come first, then screen overlay canvases; within each group lower
// sorting orders draw first, equal ones in the engine's list order (the
// order of enabling). Under a canvas, the enabled Images and Texts of its
// active subtree draw in hierarchy order, parents before children; a canvas
// nested in another draws its own subtree.
//
// The camera of a canvas:
//   ScreenSpaceOverlay  none: positions relative to the canvas node are
//                       screen pixels from the bottom left;
//   ScreenSpaceCamera   its world camera, else the UI camera: the camera on a
//                       node named "UICamera", else the main camera;
//   WorldSpace          its world camera, else the main camera (name tips
//                       over snake heads follow the world).
// Sizes are canvas units, one pixel at scale 1 on a screen overlay: an Image
// shows its sprite at 100 pixels per unit (its pixel size at the default
// pixels-per-unit) around the sprite's pivot; a Text's lines are centred on
// its node, its font size the height of an em.
class CanvasPass {
public:
  struct Caches {
    TextureCache& textures;
    FontCache& fonts;
    TextCache& texts;
    QuadBatch& batch;
  };

  void Draw(Engine& engine, int targetWidth, int targetHeight, const Caches& caches);
  // Images and texts drawn by the last Draw.
  std::uint32_t DrawnCount() const { return m_drawn; }

private:
  struct Item {
    bool overlay;
    int order;
    std::uint32_t index;
    Canvas* canvas;
  };

  static Camera* CameraFor(const Canvas& canvas, Engine& engine);
  void DrawSubtree(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, const Caches& caches);
  void DrawComponents(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, const Caches& caches);

  std::vector<Item> m_items;
  std::uint32_t m_drawn = 0;
};

}  // namespace coil
