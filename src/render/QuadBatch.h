#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace coil {

// Textured quads gathered while they share a texture and drawn with one
// SDL_RenderGeometry call. The vertex and index buffers keep their capacity,
// so steady frames allocate nothing.
class QuadBatch {
public:
  explicit QuadBatch(SDL_Renderer* renderer) : m_renderer(renderer) {}

  // corners and texture coordinates go round the quad (bottom left, bottom
  // right, top right, top left in the quad's own frame); positions are
  // target pixels, texture coordinates normalised.
  //
  // SDL's software renderer redraws a pair of triangles that forms an
  // axis-aligned rectangle as a plain copy, which loses a quarter turn of
  // the texture coordinates. quarterTurned quads (texture x running along
  // the target's y) are therefore sent as four triangles around their
  // centre, which it never takes for a rectangle.
  void Add(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, const std::array<SDL_FPoint, 4>& uv,
           SDL_Color color, bool quarterTurned);
  // Draws what was gathered; needed before any other kind of draw.
  void Flush();

  SDL_Renderer* Renderer() const { return m_renderer; }
  // Geometry calls made so far.
  std::uint64_t DrawCalls() const { return m_drawCalls; }

private:
  SDL_Renderer* m_renderer;
  SDL_Texture* m_texture = nullptr;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  std::uint64_t m_drawCalls = 0;
};

}  // namespace coil
