#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "render/SoftwareRaster.h"

namespace coil {

// What a quad is drawn with: the SDL texture, the software rasteriser's copy,
// or both. The caches fill in what the back end draws with.
struct QuadTexture {
  SDL_Texture* sdl = nullptr;
  const RasterTexture* raster = nullptr;

  explicit operator bool() const { return sdl != nullptr || raster != nullptr; }
};

class QuadBatch;

// Quads and triangles as a batch received them, to send again unchanged
// (QuadBatch::Replay): what drawing a frame costs the back end alone.
// Clearing keeps the capacity, so recording the same again allocates nothing.
class BatchRecord {
public:
  void Clear() {
    m_calls.clear();
    m_vertices.clear();
  }
  bool Empty() const { return m_calls.empty(); }

private:
  friend class QuadBatch;
  struct Call {
    QuadTexture texture;
    SDL_Rect clip;
    std::uint32_t first;
    std::uint32_t count;
    // AddTriangles rather than Add; for Add, whether the quad was quarter-turned.
    bool triangles;
    bool quarterTurned;
  };
  std::vector<Call> m_calls;
  std::vector<SDL_Vertex> m_vertices;
};

// Where the passes send their quads. With a software rasteriser every quad
// that has a raster copy is drawn at once, in order; otherwise quads are
// gathered while they share a texture and drawn with one SDL_RenderGeometry
// call. The vertex and index buffers keep their capacity, so steady frames
// allocate nothing.
class QuadBatch {
public:
  // raster: draw with it instead of SDL (may be null).
  explicit QuadBatch(SDL_Renderer* renderer, SoftwareRaster* raster = nullptr)
      : m_renderer(renderer), m_raster(raster) {}

  // corners and texture coordinates go round the quad (bottom left, bottom
  // right, top right, top left in the quad's own frame); positions are
  // target pixels, texture coordinates normalised.
  //
  // SDL's software renderer redraws a pair of triangles that forms an
  // axis-aligned rectangle as a plain copy, which loses a quarter turn of
  // the texture coordinates. quarterTurned quads (texture x running along
  // the target's y) are therefore sent as four triangles around their
  // centre, which it never takes for a rectangle.
  //
  // clip is the clip rectangle in target pixels; SDL drawing takes it from
  // the renderer's clip rectangle, which the caller sets to the same.
  void Add(const QuadTexture& texture, const std::array<SDL_FPoint, 4>& corners,
           const std::array<SDL_FPoint, 4>& uv, SDL_Color color, bool quarterTurned, const SDL_Rect& clip);
  // Triangles with a colour each vertex (a mesh effect's output), positions
  // in target pixels. The rasteriser draws them six vertices at a time as
  // the quads they form (bottom left, bottom right, top right; top right,
  // top left, bottom left): of one colour as one quad, otherwise in thin
  // bands across the quad's height, each of the colour at its middle; other
  // triangles it leaves out. SDL draws them as they are.
  void AddTriangles(const QuadTexture& texture, const SDL_Vertex* vertices, std::size_t count, const SDL_Rect& clip);
  // Draws what was gathered; needed before any other kind of draw.
  void Flush();
  // From now on also appends what Add and AddTriangles receive to record
  // (null stops). The record must outlive the recording.
  void Record(BatchRecord* record) { m_record = record; }
  // Sends a record's calls again, in order, as Add and AddTriangles would.
  void Replay(const BatchRecord& record);

  SDL_Renderer* Renderer() const { return m_renderer; }
  SoftwareRaster* Raster() const { return m_raster; }
  // Draws made so far: geometry calls, and quads the rasteriser drew.
  std::uint64_t DrawCalls() const { return m_drawCalls; }

private:
  // Gathers SDL geometry for texture from now on, drawing what was gathered
  // for another; false for no texture.
  bool UseTexture(SDL_Texture* texture);
  void RasterQuad(const RasterTexture& texture, const SDL_Vertex* quad, const SDL_Rect& clip);

  SDL_Renderer* m_renderer;
  SoftwareRaster* m_raster;
  BatchRecord* m_record = nullptr;
  SDL_Texture* m_texture = nullptr;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  std::uint64_t m_drawCalls = 0;
};

}  // namespace coil
