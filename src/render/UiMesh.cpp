#include "render/UiMesh.h"

#include <algorithm>

#include "engine/Node.h"

namespace coil {
namespace {

constexpr std::size_t kQuadVertices = 6;

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

bool UiMesh::CollectEffects(const Node& node) {
  m_effects.clear();
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* component = node.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* effect = dynamic_cast<UI::IMeshModifier*>(component)) m_effects.push_back(effect);
  }
  return !m_effects.empty();
}

void UiMesh::Clear() {
  m_triangles.clear();
  m_textures.clear();
}

void UiMesh::AddQuad(const QuadPlacement& quad, const QuadTexture& texture, const Color& color) {
  const Rect& r = quad.local;
  const Color32 c = color.ToColor32();
  const UI::UIVertex bl{{r.XMin(), r.YMin()}, {quad.u0, quad.v0}, c};
  const UI::UIVertex br{{r.XMax(), r.YMin()}, {quad.u1, quad.v0}, c};
  const UI::UIVertex tr{{r.XMax(), r.YMax()}, {quad.u1, quad.v1}, c};
  const UI::UIVertex tl{{r.XMin(), r.YMax()}, {quad.u0, quad.v1}, c};
  for (const UI::UIVertex& v : {bl, br, tr, tr, tl, bl}) m_triangles.push_back(v);
  m_textures.push_back(texture);
}

bool UiMesh::Submit(const Affine2D& localToTarget, QuadBatch& batch, const SDL_Rect& bounds) {
  if (m_textures.empty()) return false;
  for (UI::IMeshModifier* effect : m_effects) effect->ModifyMesh(m_triangles);
  m_target.clear();
  for (const UI::UIVertex& v : m_triangles) {
    const Vector2 p = localToTarget.Apply(v.position);
    m_target.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  }
  bool drawn = false;
  for (std::size_t start = 0, quad = 0; start < m_target.size(); start += kQuadVertices, ++quad) {
    const std::size_t count = std::min(kQuadVertices, m_target.size() - start);
    const QuadTexture& texture = m_textures[std::min(quad, m_textures.size() - 1)];
    batch.AddTriangles(texture, m_target.data() + start, count, bounds);
    drawn = true;
  }
  return drawn;
}

}  // namespace coil
