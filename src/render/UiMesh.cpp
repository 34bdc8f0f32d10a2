/*
 * Builds a node's quads as a flat triangle list, lets the node's mesh effects rewrite it, and
 * hands the result to the batch. CollectEffects picks the effects, AddQuad and AddCharacters
 * append geometry in local space with one texture per quad, and Submit runs the effects,
 * transforms the vertices and draws. Submit changes the list in place, so Clear must come before
 * the next mesh.
 */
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
  // Two triangles with the same winding, their shared corners repeated so that an effect can move
  // each vertex alone.
  for (const UI::UIVertex& v : {bl, br, tr, tr, tl, bl}) m_triangles.push_back(v);
  m_textures.push_back(texture);
}

void UiMesh::AddCharacters(const QuadPlacement& line, const QuadTexture& texture, const Color& color, TTF_Font* font,
                           std::string_view text, int pixelWidth) {
  if (font == nullptr || pixelWidth <= 0) {
    AddQuad(line, texture, color);
    return;
  }
  const float unitsPerPixel = line.local.width / static_cast<float>(pixelWidth);
  QuadPlacement slice = line;
  int from = 0;
  for (std::size_t end = 0; end < text.size();) {
    // The end of the next UTF-8 character: past its continuation bytes.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
    // The last character takes the rest, its glyph's overhang included.
    int to = pixelWidth;
    if (end < text.size()) {
      m_prefix.assign(text.substr(0, end));
      // Measures the whole prefix rather than one character, so kerning and rounding add up as
      // they do in the rendered line. On failure this slice takes all the remaining width.
      if (TTF_SizeUTF8(font, m_prefix.c_str(), &to, nullptr) != 0) to = pixelWidth;
    }
    // Keeps the slices in order and inside the line even if a longer prefix measures narrower.
    to = std::clamp(to, from, pixelWidth);
    if (to == from) continue;  // a character without width (a combining mark)
    slice.local = {line.local.x + static_cast<float>(from) * unitsPerPixel, line.local.y,
                   static_cast<float>(to - from) * unitsPerPixel, line.local.height};
    slice.u0 = line.u0 + (line.u1 - line.u0) * static_cast<float>(from) / static_cast<float>(pixelWidth);
    slice.u1 = line.u0 + (line.u1 - line.u0) * static_cast<float>(to) / static_cast<float>(pixelWidth);
    AddQuad(slice, texture, color);
    from = to;
  }
}

bool UiMesh::Submit(const Affine2D& localToTarget, QuadBatch& batch, const SDL_Rect& bounds) {
  if (m_textures.empty()) return false;
  // Effects run in component order, each on the output of the one before, and ahead of the
  // transform, so they work in local units.
  for (UI::IMeshModifier* effect : m_effects) effect->ModifyMesh(m_triangles);
  m_target.clear();
  for (const UI::UIVertex& v : m_triangles) {
    const Vector2 p = localToTarget.Apply(v.position);
    m_target.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
  }
  bool drawn = false;
  for (std::size_t start = 0, quad = 0; start < m_target.size(); start += kQuadVertices, ++quad) {
    const std::size_t count = std::min(kQuadVertices, m_target.size() - start);
    // Effects may add vertices: two quads grown from 12 to 18 vertices make a third group, which
    // takes the last texture, index 1.
    const QuadTexture& texture = m_textures[std::min(quad, m_textures.size() - 1)];
    batch.AddTriangles(texture, m_target.data() + start, count, bounds);
    drawn = true;
  }
  return drawn;
}

}  // namespace coil
