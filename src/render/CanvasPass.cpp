#include "render/CanvasPass.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "render/GraphicDrawing.h"
#include "render/ParticleDrawing.h"
#include "render/QuadPlacement.h"
#include "render/TextCache.h"
#include "render/TextureCache.h"
#include "render/UiMesh.h"

namespace coil {
namespace {

// A component's kind among those the pass looks for, told by its exact
// type: a comparison each rather than casts through the class hierarchy for
// every component of every node. Other types (kinds derived from these, mesh
// effects, scripts) go through dynamic_cast.
enum class Part { Layout, Graphic, Mask, Canvas, Particles, Other };

Part PartOf(const Component& component) {
  const std::type_info& type = typeid(component);
  if (type == typeid(UI::RectTransform)) return Part::Layout;
  if (type == typeid(UI::Image) || type == typeid(UI::Text) || type == typeid(UI::RawImage) ||
      type == typeid(UI::RichText)) {
    return Part::Graphic;
  }
  if (type == typeid(UI::Mask)) return Part::Mask;
  if (type == typeid(Canvas)) return Part::Canvas;
  if (type == typeid(ParticleSystem)) return Part::Particles;
  return Part::Other;
}

bool HasOwnCanvas(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component* component = node.ComponentAt(i);
    const Part part = PartOf(*component);
    if (part == Part::Canvas || (part == Part::Other && dynamic_cast<const Canvas*>(component) != nullptr)) {
      return component->IsActiveAndEnabled();
    }
  }
  return false;
}

// The node's mask (a final class, so told by its type alone).
const UI::Mask* MaskOf(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component* component = node.ComponentAt(i);
    if (PartOf(*component) == Part::Mask) return static_cast<const UI::Mask*>(component);
  }
  return nullptr;
}

bool HasOtherParts(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (PartOf(*node.ComponentAt(i)) == Part::Other) return true;
  }
  return false;
}

}  // namespace

void CanvasPass::Draw(Engine& engine, int targetWidth, int targetHeight, const Caches& given) {
  m_drawn = 0;
  m_rebuilt = 0;
  if (!m_blank) {
    m_blank = std::make_shared<Texture>("blank", 1, 1);
    m_blank->SetPixel(0, 0, Color::White());
    m_blank->Apply();
  }
  Caches caches = given;
  caches.blank = &m_blank;
  UI::CanvasSpace::InDrawingOrder(engine, m_canvases);
  m_clip = SDL_Rect{-1, -1, -1, -1};
  for (Canvas* canvas : m_canvases) {
    const Node& root = canvas->GetNode();
    CameraProjection view;
    if (canvas->Mode() == Canvas::RenderMode::ScreenSpaceOverlay) {
      // Canvas units to screen pixels: scaled, from the canvas rectangle's bottom left.
      const float s = canvas->ScaleFactor();
      const Vector2 origin = UI::CanvasSpace::OverlayOrigin(*canvas);
      const Affine2D canvasToScreen{s, 0.0f, 0.0f, s, -origin.x * s, -origin.y * s};
      view = CameraProjection::Screen(targetWidth, targetHeight);
      view.worldToTarget = view.worldToTarget * canvasToScreen * Affine2D::FromMatrix(root.WorldToLocalMatrix());
    } else if (Camera* camera = UI::CanvasSpace::CameraFor(*canvas, engine)) {
      view = CameraProjection::Of(*camera, targetWidth, targetHeight);
    } else {
      continue;
    }
    SetClip(view.viewport, caches);
    DrawSubtree(root, view.worldToTarget, view.viewport, caches);
  }
  caches.batch.Flush();
  SDL_RenderSetClipRect(caches.batch.Renderer(), nullptr);
  m_cache.EndFrame();
}

void CanvasPass::SetClip(const SDL_Rect& clip, const Caches& caches) {
  if (SDL_RectEquals(&m_clip, &clip)) return;
  caches.batch.Flush();
  SDL_RenderSetClipRect(caches.batch.Renderer(), &clip);
  m_clip = clip;
}

bool CanvasPass::MaskClip(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds, SDL_Rect& clip) {
  const UI::Mask* mask = MaskOf(node);
  const UI::RectTransform* rect = mask != nullptr && mask->IsActiveAndEnabled() ? UI::RectTransform::Of(node)
                                                                                : nullptr;
  if (rect == nullptr) return false;
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Vector3& corner : rect->WorldCorners()) {
    const Vector2 p = worldToTarget.Apply({corner.x, corner.y});
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Pixels whose centres lie inside the rectangle.
  const auto edge = [](float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : 0; };
  const int x0 = std::max(edge(minX), bounds.x), y0 = std::max(edge(minY), bounds.y);
  const int x1 = std::min(edge(maxX), bounds.x + bounds.w), y1 = std::min(edge(maxY), bounds.y + bounds.h);
  clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return true;
}

void CanvasPass::DrawSubtree(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds,
                             const Caches& caches) {
  SDL_Rect clip;
  if (!MaskClip(node, worldToTarget, bounds, clip)) {
    DrawComponents(node, worldToTarget, bounds, caches);
    DrawChildren(node, worldToTarget, bounds, caches);
    return;
  }
  if (clip.w <= 0 || clip.h <= 0) return;
  SetClip(clip, caches);
  DrawComponents(node, worldToTarget, clip, caches);
  DrawChildren(node, worldToTarget, clip, caches);
  SetClip(bounds, caches);
}

void CanvasPass::DrawChildren(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds,
                              const Caches& caches) {
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    const Node& child = *node.Child(i);
    if (!child.ActiveInHierarchy() || HasOwnCanvas(child)) continue;
    DrawSubtree(child, worldToTarget, bounds, caches);
  }
}

void CanvasPass::DrawComponents(const Node& node, const Affine2D& worldToTarget, const SDL_Rect& bounds,
                                const Caches& caches) {
  bool placed = false;
  bool effects = false;
  Affine2D localToTarget;
  const UI::RectTransform* rect = nullptr;
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    const Component* component = node.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    const Part part = PartOf(*component);
    if (part == Part::Layout || part == Part::Mask || part == Part::Canvas) continue;
    const auto* particles = part == Part::Particles ? static_cast<const ParticleSystem*>(component)
                            : part == Part::Other   ? dynamic_cast<const ParticleSystem*>(component)
                                                    : nullptr;
    if (particles != nullptr) {
      const Affine2D toTarget = worldToTarget * Affine2D::FromMatrix(node.LocalToWorldMatrix());
      if (DrawParticles(*particles, toTarget, worldToTarget, bounds, caches.textures, caches.batch)) ++m_drawn;
      continue;
    }
    const auto* graphic = part == Part::Graphic ? static_cast<const UI::Graphic*>(component)
                                                : dynamic_cast<const UI::Graphic*>(component);
    if (graphic == nullptr) continue;
    if (!placed) {
      localToTarget = worldToTarget * Affine2D::FromMatrix(node.LocalToWorldMatrix());
      rect = UI::RectTransform::Of(node);
      if (const UI::Mask* mask = MaskOf(node);
          mask != nullptr && mask->IsActiveAndEnabled() && !mask->ShowMaskGraphic()) {
        return;
      }
      effects = HasOtherParts(node) && m_mesh.CollectEffects(node);
      placed = true;
    }
    bool drawn = false;
    if (effects) {
      // Effects may change their output without the graphic changing: made every frame.
      m_mesh.Clear();
      DrawGraphic(*graphic, rect, localToTarget, bounds, caches, QuadSink{caches.batch, &m_mesh});
      drawn = m_mesh.Submit(localToTarget, caches.batch, bounds);
      ++m_rebuilt;
    } else {
      drawn = DrawCached(*graphic, rect, localToTarget, bounds, caches);
    }
    if (drawn) ++m_drawn;
  }
}

bool CanvasPass::DrawCached(const UI::Graphic& graphic, const UI::RectTransform* rect, const Affine2D& localToTarget,
                            const SDL_Rect& bounds, const Caches& caches) {
  const CanvasGraphicCache::Source source =
      CanvasGraphicCache::SourceOf(graphic, rect, GraphicLayoutScale(graphic, localToTarget));
  CanvasGraphicCache::Entry& entry = m_cache.Find(graphic);
  if (m_cache.UpToDate(entry, source, caches.texts)) {
    bool drawn = false;
    for (PlacedQuad& placed : entry.quads) {
      placed.quad.localToTarget = localToTarget;
      drawn = placed.quad.AddTo(caches.batch, placed.texture, placed.color, bounds) || drawn;
    }
    return drawn;
  }
  ++m_rebuilt;
  m_cache.Restart(entry, source, caches.texts);
  Caches building = caches;
  building.uses = &entry;
  return DrawGraphic(graphic, rect, localToTarget, bounds, building, QuadSink{caches.batch, nullptr, &entry.quads});
}

}  // namespace coil
