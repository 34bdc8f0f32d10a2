/*
 * Turns the enabled canvases into quads for one frame. Draw lists and sorts them, finds each one's
 * map and clip rectangle, then walks its nodes, and the Images and Texts found there go into the
 * shared batch as quads. The batch must be flushed before the clip rectangle changes, because SDL
 * applies the clip in force when the geometry is submitted.
 */
#include "render/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "render/FontCache.h"
#include "render/QuadPlacement.h"
#include "render/TextCache.h"
#include "render/TextureCache.h"

namespace coil {
namespace {

constexpr float kReferencePixelsPerUnit = 100.0f;

// A nested canvas counts only while enabled: Draw then lists it separately, and walking into it
// here would draw it twice. The nodes under a disabled one are drawn with the outer canvas.
bool HasOwnCanvas(const Node& node) {
  const Canvas* canvas = node.GetComponent<Canvas>();
  return canvas != nullptr && canvas->IsActiveAndEnabled();
}

bool DrawImage(const UI::Image& image, const Affine2D& localToTarget, const SDL_Rect& bounds,
               const CanvasPass::Caches& caches) {
  if (!image.GetSprite() || image.GetColor().a <= 0.0f) return false;
  const Sprite& sprite = *image.GetSprite();
  const auto& texture = sprite.GetTexture();
  const QuadTexture drawable = caches.textures.Get(texture);
  if (!drawable) return false;
  const Rect& pixels = sprite.TextureRect();
  // A sprite 64 pixels wide at 50 pixels per unit gets scale 2 and is 128 units wide; with pivot x
  // 0.5 it runs from -64 to 64.
  const float scale = kReferencePixelsPerUnit / sprite.PixelsPerUnit();
  const float width = pixels.width * scale, height = pixels.height * scale;
  const float textureWidth = static_cast<float>(texture->Width());
  const float textureHeight = static_cast<float>(texture->Height());
  QuadPlacement quad;
  quad.local = {-sprite.Pivot().x * width, -sprite.Pivot().y * height, width, height};
  quad.u0 = pixels.XMin() / textureWidth;
  quad.u1 = pixels.XMax() / textureWidth;
  quad.v0 = pixels.YMin() / textureHeight;
  quad.v1 = pixels.YMax() / textureHeight;
  quad.localToTarget = localToTarget;
  return quad.AddTo(caches.batch, drawable, image.GetColor(), bounds);
}

bool DrawText(const UI::Text& text, const Affine2D& localToTarget, const SDL_Rect& bounds,
              const CanvasPass::Caches& caches) {
  const std::string_view content = text.GetText();
  if (content.empty() || text.GetColor().a <= 0.0f) return false;
  // Rendered at the size it shows on the target, so it stays sharp under any
  // canvas scale or camera zoom.
  const float fontSize = static_cast<float>(text.FontSize());
  const float shown = fontSize * localToTarget.YScale();
  // Written negated so that a NaN scale is turned away too. From 0.5 up the rounded size is at
  // least 1, which keeps the division below away from zero.
  if (!(shown >= 0.5f)) return false;
  const int rasterSize = static_cast<int>(std::lround(std::min(shown, static_cast<float>(FontCache::kMaxPixelSize))));
  const FontCache::Face* face = caches.fonts.Get(text.GetFont(), rasterSize);
  if (face == nullptr) return false;
  const float unitsPerPixel = fontSize / static_cast<float>(rasterSize);

  const auto lineCount = static_cast<float>(std::count(content.begin(), content.end(), '\n') + 1);
  const float lineHeight = static_cast<float>(face->lineHeight) * unitsPerPixel;
  // The block is centred on the node: three lines of 24 units have their tops at 36, 12 and -12.
  float top = lineCount * lineHeight * 0.5f;
  bool drawn = false;
  std::string_view rest = content;
  while (true) {
    const std::size_t end = rest.find('\n');
    const TextCache::Line& line = caches.texts.Get(*face, rest.substr(0, end));
    // A line with nothing to draw still moves top down below, so blank lines keep their height.
    if (line.Drawable()) {
      const float width = static_cast<float>(line.width) * unitsPerPixel;
      const float height = static_cast<float>(line.height) * unitsPerPixel;
      QuadPlacement quad;
      quad.local = {-width * 0.5f, top - height, width, height};
      // Rendered text is stored top row first.
      quad.v0 = 1.0f;
      quad.v1 = 0.0f;
      quad.localToTarget = localToTarget;
      // AddTo stands left of the || so that it runs for each line, even after an earlier one was
      // drawn.
      drawn = quad.AddTo(caches.batch, {line.texture, line.raster}, text.GetColor(), bounds) || drawn;
    }
    // Text ending in a newline leaves an empty last line, which agrees with the count of newlines
    // plus one above.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
    top -= lineHeight;
  }
  return drawn;
}

}  // namespace

// A disabled world camera is passed over as if none were set. The result may be null, and Draw
// then skips the canvas; overlays never ask.
Camera* CanvasPass::CameraFor(const Canvas& canvas, Engine& engine) {
  if (Camera* own = canvas.WorldCamera(); own != nullptr && own->IsActiveAndEnabled()) return own;
  if (canvas.Mode() == Canvas::RenderMode::ScreenSpaceCamera) {
    for (Camera* camera : engine.Cameras()) {
      if (camera->GetNode().Name() == "UICamera") return camera;
    }
  }
  return engine.MainCamera();
}

void CanvasPass::Draw(Engine& engine, int targetWidth, int targetHeight, const Caches& caches) {
  m_drawn = 0;
  m_items.clear();
  const auto& canvases = engine.Canvases();
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    Canvas* canvas = canvases[i];
    if (!canvas->IsActiveAndEnabled()) continue;
    const bool overlay = canvas->Mode() == Canvas::RenderMode::ScreenSpaceOverlay;
    m_items.push_back({overlay, canvas->SortingOrder(), static_cast<std::uint32_t>(i), canvas});
  }
  // std::sort does not keep equal items in order, so the list index settles ties. When only one
  // side is an overlay, the other goes first and ends up underneath.
  std::sort(m_items.begin(), m_items.end(), [](const Item& l, const Item& r) {
    if (l.overlay != r.overlay) return r.overlay;
    return l.order != r.order ? l.order < r.order : l.index < r.index;
  });

  SDL_Renderer* renderer = caches.batch.Renderer();
  // No real viewport has a size of -1, so the first canvas drawn sets the clip rectangle.
  SDL_Rect clip{-1, -1, -1, -1};
  for (const Item& item : m_items) {
    const Node& root = item.canvas->GetNode();
    CameraProjection view;
    if (item.overlay) {
      view = CameraProjection::Screen(targetWidth, targetHeight);
      // Undoing the root's own transform makes positions relative to the canvas node;
      // DrawComponents later applies the full local-to-world matrices, in which the root's part
      // cancels out.
      view.worldToTarget = view.worldToTarget * Affine2D::FromMatrix(root.WorldToLocalMatrix());
    } else if (Camera* camera = CameraFor(*item.canvas, engine)) {
      view = CameraProjection::Of(*camera, targetWidth, targetHeight);
    } else {
      continue;
    }
    if (!SDL_RectEquals(&clip, &view.viewport)) {
      // Quads gathered so far belong to the previous clip rectangle and must be drawn before it
      // changes.
      caches.batch.Flush();
      SDL_RenderSetClipRect(renderer, &view.viewport);
      clip = view.viewport;
    }
    DrawSubtree(root, view.worldToTarget, view.viewport, caches);
  }
  caches.batch.Flush();
  // Clipping is switched off only after the last flush, so later drawing covers the whole target
  // again.
  SDL_RenderSetClipRect(renderer, nullptr);
}

// Depth first, so children cover their parent and later siblings cover earlier ones. Only children
// are tested for activity; Draw has already tested the root.
void CanvasPass::DrawSubtree(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds,
                             const Caches& caches) {
  DrawComponents(node, worldToTarget, bounds, caches);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveInHierarchy() || HasOwnCanvas(child)) continue;
    DrawSubtree(child, worldToTarget, bounds, caches);
  }
}

void CanvasPass::DrawComponents(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds,
                                const Caches& caches) {
  bool placed = false;
  Affine2D localToTarget;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component* component = node.ComponentAt(i);
    const auto* image = dynamic_cast<const UI::Image*>(component);
    const auto* text = image == nullptr ? dynamic_cast<const UI::Text*>(component) : nullptr;
    if ((image == nullptr && text == nullptr) || !component->IsActiveAndEnabled()) continue;
    // The map is composed at the first component that needs it and shared by the node's others, so
    // nodes without an Image or Text cost no matrix work.
    if (!placed) {
      localToTarget = worldToTarget * Affine2D::FromMatrix(node.LocalToWorldMatrix());
      placed = true;
    }
    const bool drawn = image != nullptr ? DrawImage(*image, localToTarget, bounds, caches)
                                        : DrawText(*text, localToTarget, bounds, caches);
    // Counts components, not quads: a Text of three lines adds one.
    if (drawn) ++m_drawn;
  }
}

}  // namespace coil
