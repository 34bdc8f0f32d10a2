#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace coil {

struct CameraProjection;
class Engine;
class QuadBatch;
class RenderTexture;
class SoftwareRaster;
class SpritePass;
class TextureCache;

// Draws the world through every enabled camera that has a created target
// texture, into that texture: the camera's viewport of the texture is
// cleared with its background colour (when it clears; otherwise drawing
// starts from the texture's pixels), its sprites are drawn, and the pixels
// are written back and published (Apply), so a raw image or sprite can show
// them. With the software rasteriser the drawing goes into a surface of the
// texture's size; with SDL into a target texture that is read back. The
// scratch surface, texture and pixels are kept between frames. Main thread
// only; the SDL_Renderer must outlive it.
class RenderTexturePass {
public:
  RenderTexturePass(SDL_Renderer* renderer, SoftwareRaster* raster) : m_renderer(renderer), m_raster(raster) {}
  ~RenderTexturePass();
  RenderTexturePass(const RenderTexturePass&) = delete;
  RenderTexturePass& operator=(const RenderTexturePass&) = delete;

  // Textures drawn into by the last Draw.
  std::uint32_t DrawnCount() const { return m_drawn; }

  void Draw(Engine& engine, SpritePass& sprites, TextureCache& textures, QuadBatch& batch);

private:
  bool DrawWithRaster(RenderTexture& target, SDL_Color clear, bool clears, const CameraProjection& view,
                      Engine& engine, SpritePass& sprites, TextureCache& textures, QuadBatch& batch);
  bool DrawWithSdl(RenderTexture& target, SDL_Color clear, bool clears, const CameraProjection& view,
                   Engine& engine, SpritePass& sprites, TextureCache& textures, QuadBatch& batch);

  SDL_Renderer* m_renderer;
  SoftwareRaster* m_raster;
  SDL_Surface* m_surface = nullptr;
  SDL_Texture* m_texture = nullptr;
  std::vector<Color32> m_pixels;
  std::vector<std::uint32_t> m_rows;
  std::uint32_t m_drawn = 0;
};

}  // namespace coil
