/*
 * Draws a particle system as one textured square per particle through a QuadBatch. The texture,
 * tint and clip rectangle are worked out once, then a single placement is reused with only its
 * square changing. A clipping material changes the renderer's clip rectangle for the duration of
 * the loop, with the batch flushed on both sides of the change.
 */
#include "render/ParticleDrawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "render/QuadPlacement.h"
#include "render/TextureCache.h"

namespace coil {
namespace {

constexpr std::string_view kTint = "_Color";
constexpr std::string_view kUseClip = "_UseClipRect";
constexpr std::string_view kClipRect = "_ClipRect";

// A white texel for particles without a sprite, made once.
const std::shared_ptr<Texture>& WhiteTexture() {
  static const std::shared_ptr<Texture> white = [] {
    auto texture = std::make_shared<Texture>("particle-white", 1, 1);
    texture->SetPixel(0, 0, Color::White());
    texture->Apply();
    return texture;
  }();
  return white;
}

// The material's clip rectangle on the target within bounds; false when it
// does not clip.
bool MaterialClip(const Material& material, const Affine2D& worldToTarget, const SDL_Rect& bounds, SDL_Rect& clip) {
  // Clipping is on only at exactly 1.
  if (material.GetFloat(kUseClip) != 1.0f) return false;
  const Material::Vector4 r = material.GetVector(kClipRect);
  // The transform may flip an axis, so the two corners are put in order again by min and max
  // below.
  const Vector2 a = worldToTarget.Apply({r.x, r.y}), b = worldToTarget.Apply({r.z, r.w});
  // Rounding an infinite or NaN value to an integer has no defined result, so such edges become 0.
  const auto edge = [](float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : 0; };
  const int x0 = std::max(edge(std::min(a.x, b.x)), bounds.x), y0 = std::max(edge(std::min(a.y, b.y)), bounds.y);
  const int x1 = std::min(edge(std::max(a.x, b.x)), bounds.x + bounds.w);
  const int y1 = std::min(edge(std::max(a.y, b.y)), bounds.y + bounds.h);
  // A rectangle wholly outside bounds gets zero size instead of a negative one, which the caller
  // takes as nothing to draw.
  clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return true;
}

}  // namespace

bool DrawParticles(const ParticleSystem& particles, const Affine2D& localToTarget, const Affine2D& worldToTarget,
                   const SDL_Rect& bounds, TextureCache& textures, QuadBatch& batch) {
  if (particles.ParticleCount() == 0) return false;
  const Sprite* sprite = particles.GetSprite().get();
  const QuadTexture drawable = sprite != nullptr ? textures.Get(sprite->GetTexture()) : textures.Get(WhiteTexture());
  if (!drawable) return false;
  Color tint = Color::White();
  SDL_Rect clip = bounds;
  bool clipped = false;
  if (const Material* material = particles.GetMaterial().get()) {
    if (material->HasProperty(kTint)) tint = material->GetColor(kTint);
    clipped = MaterialClip(*material, worldToTarget, bounds, clip);
    // Leaves before the renderer's clip rectangle has been touched, so nothing needs restoring.
    if (clipped && (clip.w <= 0 || clip.h <= 0)) return false;
  }
  QuadPlacement quad;
  if (sprite != nullptr) {
    const Rect& pixels = sprite->TextureRect();
    const float width = static_cast<float>(sprite->GetTexture()->Width());
    const float height = static_cast<float>(sprite->GetTexture()->Height());
    quad.u0 = pixels.XMin() / width;
    quad.u1 = pixels.XMax() / width;
    quad.v0 = pixels.YMin() / height;
    quad.v1 = pixels.YMax() / height;
  }
  quad.localToTarget = localToTarget;
  if (clipped) {
    // Quads already queued must be drawn under the old clip rectangle, so they go out before it
    // changes.
    batch.Flush();
    SDL_RenderSetClipRect(batch.Renderer(), &clip);
  }
  const float size = particles.StartSize();
  bool drawn = false;
  for (int i = 0; i < particles.ParticleCount(); ++i) {
    const ParticleSystem::Particle& p = particles.ParticleAt(i);
    const Color c = particles.ColorAt(p);
    quad.local = {p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size};
    // AddTo stands left of the || so that it runs for each particle; the other way round, drawing
    // would stop after the first success.
    drawn = quad.AddTo(batch, drawable, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, clip) || drawn;
  }
  if (clipped) {
    // The particles must reach the renderer while their clip is still set. Afterwards the clip
    // becomes bounds, not whatever was set before the call.
    batch.Flush();
    SDL_RenderSetClipRect(batch.Renderer(), &bounds);
  }
  return drawn;
}

}  // namespace coil
