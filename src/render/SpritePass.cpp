#include "render/SpritePass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "render/QuadPlacement.h"
#include "render/TextureCache.h"

namespace coil {

void SpritePass::Draw(Engine& engine, const CameraProjection& view, TextureCache& textures, QuadBatch& batch) {
  m_items.clear();
  m_drawn = 0;
  // The list in enabling order with the holes that disabled renderers left
  // (closed by the frame loop once they are many), so a frame that toggles a
  // few renderers does not rewrite it.
  const auto& renderers = engine.SpriteRendererList().Slots();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    SpriteRenderer* renderer = renderers[i];
    // The list holds enabled renderers on active nodes; parked pool
    // instances sit under an inactive holder and are not in it.
    if (renderer == nullptr || !renderer->IsActiveAndEnabled() || !renderer->GetSprite()) continue;
    if (renderer->GetColor().a <= 0.0f) continue;
    m_items.push_back({renderer->SortingOrder(), static_cast<std::uint32_t>(i), renderer});
  }
  // The index makes the order total, so an unstable sort (which, unlike
  // std::stable_sort, needs no buffer) gives the stable result.
  std::sort(m_items.begin(), m_items.end(), [](const Item& l, const Item& r) {
    return l.order != r.order ? l.order < r.order : l.index < r.index;
  });

  for (const Item& item : m_items) {
    const SpriteRenderer& renderer = *item.renderer;
    const Sprite& sprite = *renderer.GetSprite();
    const auto& texture = sprite.GetTexture();
    const QuadTexture drawable = textures.Get(texture);
    if (!drawable) continue;
    const Rect& pixels = sprite.TextureRect();
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    QuadPlacement quad;
    quad.local = sprite.LocalBounds();
    quad.u0 = pixels.XMin() / width;
    quad.u1 = pixels.XMax() / width;
    quad.v0 = pixels.YMin() / height;
    quad.v1 = pixels.YMax() / height;
    quad.flipX = renderer.FlipX();
    quad.flipY = renderer.FlipY();
    quad.localToTarget = view.worldToTarget * Affine2D::FromMatrix(renderer.GetNode().LocalToWorldMatrix());
    if (quad.AddTo(batch, drawable, renderer.GetColor(), view.viewport)) ++m_drawn;
  }
}

}  // namespace coil
