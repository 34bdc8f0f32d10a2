/*
 * Collects quads and triangles that share an SDL texture and sends them in one SDL_RenderGeometry
 * call, or draws them at once through the software rasteriser when both it and a raster texture
 * are present. Queued geometry goes out when the texture changes, before a rasteriser draw, or on
 * Flush, which keeps the drawing order. The last batch appears only after a final Flush. With a
 * record set, calls are also stored in it, and Replay feeds them back through the same two entry
 * points.
 */
#include "render/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

constexpr std::size_t kQuadVertices = 6;
// Bands of a quad whose colour varies: about this many pixels high, and at
// most kMaxBands of them.
constexpr float kBandPixels = 2.0f;
constexpr int kMaxBands = 64;

bool SamePoint(SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_FPoint Mix(SDL_FPoint a, SDL_FPoint b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Rounds to the nearest value: halfway between 0 and 255 is 127.5, which becomes 128.
SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  const auto channel = [t](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace

void QuadBatch::Add(const QuadTexture& quadTexture, const std::array<SDL_FPoint, 4>& corners,
                    const std::array<SDL_FPoint, 4>& uv, SDL_Color color, bool quarterTurned, const SDL_Rect& clip) {
  // Recorded before either drawing path is chosen, so the record holds the call even if the
  // texture turns out to be unusable.
  if (m_record != nullptr) {
    auto& vertices = m_record->m_vertices;
    m_record->m_calls.push_back({quadTexture, clip, static_cast<std::uint32_t>(vertices.size()), 4, false, quarterTurned});
    for (std::size_t i = 0; i < 4; ++i) vertices.push_back(SDL_Vertex{corners[i], color, uv[i]});
  }
  if (m_raster != nullptr && quadTexture.raster != nullptr) {
    // The rasteriser draws immediately, so geometry still queued has to go out first or it would
    // land on top.
    Flush();
    m_raster->DrawQuad(*quadTexture.raster, corners, uv, color, clip);
    ++m_drawCalls;
    return;
  }
  if (!UseTexture(quadTexture.sdl)) return;
  // Read only after UseTexture, which may flush and empty the vertex list; an earlier value would
  // point past the new batch.
  const int base = static_cast<int>(m_vertices.size());
  for (int i = 0; i < 4; ++i) m_vertices.push_back(SDL_Vertex{corners[i], color, uv[i]});
  if (!quarterTurned) {
    for (int offset : {0, 1, 2, 2, 3, 0}) m_indices.push_back(base + offset);
    return;
  }
  const auto middle = [](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}; };
  // Adds a fifth vertex at the middle of the diagonal and fans four triangles around it, in place
  // of two split along corners 0 and 2.
  m_vertices.push_back(SDL_Vertex{middle(corners[0], corners[2]), color, middle(uv[0], uv[2])});
  for (int offset : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) m_indices.push_back(base + offset);
}

void QuadBatch::AddTriangles(const QuadTexture& quadTexture, const SDL_Vertex* vertices, std::size_t count,
                             const SDL_Rect& clip) {
  if (m_record != nullptr) {
    auto& recorded = m_record->m_vertices;
    m_record->m_calls.push_back(
        {quadTexture, clip, static_cast<std::uint32_t>(recorded.size()), static_cast<std::uint32_t>(count), true, false});
    recorded.insert(recorded.end(), vertices, vertices + count);
  }
  if (m_raster != nullptr && quadTexture.raster != nullptr) {
    Flush();
    // The rasteriser path takes vertices in groups of six that form quads; an incomplete group at
    // the end is not drawn.
    for (std::size_t i = 0; i + kQuadVertices <= count; i += kQuadVertices) {
      RasterQuad(*quadTexture.raster, vertices + i, clip);
    }
    return;
  }
  if (!UseTexture(quadTexture.sdl)) return;
  const int base = static_cast<int>(m_vertices.size());
  // Only whole triangles are queued: of 8 vertices the first 6 are used.
  const std::size_t whole = count - count % 3;
  for (std::size_t i = 0; i < whole; ++i) {
    m_vertices.push_back(vertices[i]);
    m_indices.push_back(base + static_cast<int>(i));
  }
}

void QuadBatch::RasterQuad(const RasterTexture& texture, const SDL_Vertex* v, const SDL_Rect& clip) {
  // bottom left, bottom right, top right; top right, top left, bottom left
  if (!SamePoint(v[2].position, v[3].position) || !SamePoint(v[0].position, v[5].position)) return;
  // Vertices 3 and 5 repeat corners 2 and 0, as checked above, so four of the six describe the
  // quad.
  const SDL_Vertex* corner[4] = {&v[0], &v[1], &v[2], &v[4]};
  ++m_drawCalls;
  const bool plain = SameColor(v[0].color, v[1].color) && SameColor(v[0].color, v[2].color) &&
                     SameColor(v[0].color, v[4].color);
  if (plain) {
    m_raster->DrawQuad(texture, {corner[0]->position, corner[1]->position, corner[2]->position, corner[3]->position},
                       {corner[0]->tex_coord, corner[1]->tex_coord, corner[2]->tex_coord, corner[3]->tex_coord},
                       v[0].color, clip);
    return;
  }
  const float height = std::hypot(corner[3]->position.x - corner[0]->position.x,
                                  corner[3]->position.y - corner[0]->position.y);
  // DrawQuad takes a single colour, so a gradient is drawn in flat bands. A left edge of 25 pixels
  // gives 12.5, rounded up to 13 bands; above 126 pixels the count stays at 64.
  const int bands = std::clamp(static_cast<int>(std::ceil(height / kBandPixels)), 1, kMaxBands);
  for (int band = 0; band < bands; ++band) {
    const float t0 = static_cast<float>(band) / static_cast<float>(bands);
    const float t1 = static_cast<float>(band + 1) / static_cast<float>(bands);
    const float mid = (t0 + t1) * 0.5f;
    // Up the left edge (bottom left to top left) and the right edge.
    const auto left = [&](float t) { return Mix(corner[0]->position, corner[3]->position, t); };
    const auto right = [&](float t) { return Mix(corner[1]->position, corner[2]->position, t); };
    const auto leftUv = [&](float t) { return Mix(corner[0]->tex_coord, corner[3]->tex_coord, t); };
    const auto rightUv = [&](float t) { return Mix(corner[1]->tex_coord, corner[2]->tex_coord, t); };
    // Colour at the band's half height, averaged between the left and right edges, so the steps
    // run only from bottom to top.
    const SDL_Color color = Mix(Mix(corner[0]->color, corner[3]->color, mid), Mix(corner[1]->color, corner[2]->color, mid), 0.5f);
    m_raster->DrawQuad(texture, {left(t0), right(t0), right(t1), left(t1)},
                       {leftUv(t0), rightUv(t0), rightUv(t1), leftUv(t1)}, color, clip);
  }
}

// Goes through Add and AddTriangles, so replayed calls are batched like new ones and are recorded
// again if a record is set. That record must not be the one replayed, since it would grow while
// being read.
void QuadBatch::Replay(const BatchRecord& record) {
  for (const BatchRecord::Call& call : record.m_calls) {
    const SDL_Vertex* v = record.m_vertices.data() + call.first;
    if (call.triangles) {
      AddTriangles(call.texture, v, call.count, call.clip);
      continue;
    }
    Add(call.texture, {v[0].position, v[1].position, v[2].position, v[3].position},
        {v[0].tex_coord, v[1].tex_coord, v[2].tex_coord, v[3].tex_coord}, v[0].color, call.quarterTurned, call.clip);
  }
}

bool QuadBatch::UseTexture(SDL_Texture* texture) {
  if (texture == nullptr) return false;
  if (texture != m_texture) {
    // Must come before the assignment: Flush draws with the old m_texture and then resets it.
    Flush();
    m_texture = texture;
  }
  return true;
}

void QuadBatch::Flush() {
  // Flushing with nothing queued makes no draw call, so it can be done at any point.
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
