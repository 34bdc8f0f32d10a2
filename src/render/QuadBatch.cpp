/*
 * Sends quads to the software rasteriser at once or gathers them as indexed triangles until the
 * texture changes. Flush submits what was gathered and forgets the texture, so the next quad
 * starts a new batch.
 */
#include "render/QuadBatch.h"

namespace coil {

void QuadBatch::Add(const QuadTexture& quadTexture, const std::array<SDL_FPoint, 4>& corners,
                    const std::array<SDL_FPoint, 4>& uv, SDL_Color color, bool quarterTurned, const SDL_Rect& clip) {
  if (m_raster != nullptr && quadTexture.raster != nullptr) {
    // Quads gathered for SDL came earlier and must land underneath.
    Flush();
    m_raster->DrawQuad(*quadTexture.raster, corners, uv, color, clip);
    ++m_drawCalls;
    return;
  }
  SDL_Texture* texture = quadTexture.sdl;
  if (texture == nullptr) return;
  if (texture != m_texture) {
    // Flush clears m_texture, so the new one is set after it.
    Flush();
    m_texture = texture;
  }
  // Indices count from the quad's first vertex: after one plain quad base is 4, giving 4, 5, 6, 6,
  // 7, 4.
  const int base = static_cast<int>(m_vertices.size());
  for (int i = 0; i < 4; ++i) m_vertices.push_back(SDL_Vertex{corners[i], color, uv[i]});
  if (!quarterTurned) {
    for (int offset : {0, 1, 2, 2, 3, 0}) m_indices.push_back(base + offset);
    return;
  }
  const auto middle = [](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}; };
  m_vertices.push_back(SDL_Vertex{middle(corners[0], corners[2]), color, middle(uv[0], uv[2])});
  for (int offset : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) m_indices.push_back(base + offset);
}

void QuadBatch::Flush() {
  if (!m_indices.empty()) {
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
  }
  m_vertices.clear();
  m_indices.clear();
  m_texture = nullptr;
}

}  // namespace coil
