#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/CameraProjection.h"
#include "render/CanvasGraphicCache.h"
#include "render/UiMesh.h"

namespace coil {

class Camera;
class Canvas;
class Engine;
class FontCache;
class Node;
class QuadBatch;
class TextCache;
class Texture;
class TextureCache;
namespace UI {
class Graphic;
class RectTransform;
}  // namespace UI

// Draws the user interface after the world. Canvases that draw through a
// camera come first, then screen overlay canvases; within each group lower
// sorting orders draw first, equal ones in the engine's list order (the
// order of enabling; UI::CanvasSpace holds the order). Under a canvas, the
// enabled graphics (images, raw images, texts) of its active subtree draw in
// hierarchy order, parents before children; a canvas nested in another draws
// its own subtree. A node with an active mask clips its subtree to its
// rectangle's box on the target (both the SDL and the software path clip).
//
// The camera of a canvas:
//   ScreenSpaceOverlay  none: canvas units scaled by the canvas's scale
//                       factor are screen pixels from the bottom left of the
//                       canvas node's rectangle (from its origin without one);
//   ScreenSpaceCamera   its world camera, else the UI camera: the camera on a
//                       node named "UICamera", else the main camera;
//   WorldSpace          its world camera, else the main camera (name tips
//                       over snake heads follow the world).
// Sizes are canvas units, one pixel at scale 1 on a screen overlay. A graphic
// on a node with a RectTransform fills the rectangle (a text places its
// lines in it by its alignment, centred vertically). Without one, an Image
// shows its sprite at 100 pixels per unit (its pixel size at the default
// pixels-per-unit) around the sprite's pivot and a Text's lines are centred
// on its node; raw images need a rectangle. A text's font size is the height
// of an em. A material's "_Color" tints the graphic's colour. A graphic whose
// node has mesh effects is drawn from the triangles they leave (UiMesh).
// Particle systems under a canvas draw in the same order (ParticleDrawing).
// The quads of images, raw images and texts without mesh effects are kept
// between frames and placed again under the frame's transform while nothing
// they were made from changed (CanvasGraphicCache), so a steady screen lays
// out no text.
class CanvasPass {
public:
  struct Caches {
    TextureCache& textures;
    FontCache& fonts;
    TextCache& texts;
    QuadBatch& batch;
    // While a graphic's entry is made: where the textures and text lines it
    // draws with are noted.
    CanvasGraphicCache::Entry* uses = nullptr;
    // A white texel, for plain rectangles (a text's highlight).
    const std::shared_ptr<Texture>* blank = nullptr;
  };

  void Draw(Engine& engine, int targetWidth, int targetHeight, const Caches& caches);
  // Images and texts drawn by the last Draw.
  std::uint32_t DrawnCount() const { return m_drawn; }
  // Graphics whose quads the last Draw made anew rather than sent again
  // from the cache (graphics with mesh effects are made every frame).
  std::uint32_t RebuiltCount() const { return m_rebuilt; }
  std::size_t CachedGraphics() const { return m_cache.Size(); }

private:
  void DrawSubtree(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, const Caches& caches);
  void DrawChildren(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, const Caches& caches);
  void DrawComponents(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, const Caches& caches);
  // Draws a graphic without mesh effects from its cache entry, made anew
  // when out of date; true when anything was drawn.
  bool DrawCached(const UI::Graphic& graphic, const UI::RectTransform* rect, const Affine2D& localToTarget,
                  const SDL_Rect& bounds, const Caches& caches);
  // Flushes and sets the clip rectangle when it changes.
  void SetClip(const SDL_Rect& clip, const Caches& caches);
  // The clip of a node's active mask: its rectangle's box on the target
  // within bounds. False when the node has no mask.
  static bool MaskClip(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, SDL_Rect& clip);

  std::vector<Canvas*> m_canvases;
  UiMesh m_mesh;
  CanvasGraphicCache m_cache;
  std::shared_ptr<Texture> m_blank;
  SDL_Rect m_clip{-1, -1, -1, -1};
  std::uint32_t m_drawn = 0;
  std::uint32_t m_rebuilt = 0;
};

}  // namespace coil
