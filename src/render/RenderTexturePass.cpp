/*
 * Renders the sprites seen by each camera with a created target texture into that texture's
 * pixels. Draw works out the projection and sizes the shared pixel buffer, then takes the
 * rasteriser path when there is a rasteriser and the SDL path otherwise. Both paths load the
 * texture's current pixels into a scratch image, clear the viewport if asked, draw and flush the
 * sprites, and read the result back into that buffer. Each restores the previous drawing target
 * before returning to Draw, which publishes the pixels.
 */
#include "render/RenderTexturePass.h"

#include <cstring>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/RenderTexture.h"
#include "render/CameraProjection.h"
#include "render/QuadBatch.h"
#include "render/QuadPlacement.h"
#include "render/SoftwareRaster.h"
#include "render/SpritePass.h"

namespace coil {
namespace {

// ARGB8888 rows from the top, into RGBA pixels rows from the bottom, and back.
void ReadRows(const std::uint8_t* rows, int pitch, int width, int height, std::vector<Color32>& pixels) {
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
    // The vertical flip: with height 4, source row 0 (the top) lands in output row 3.
    Color32* out = pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      // For example 0x80FF4020 unpacks to alpha 0x80, red 0xFF, green 0x40 and blue 0x20.
      const std::uint32_t p = row[x];
      out[x] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                static_cast<std::uint8_t>(p >> 24)};
    }
  }
}

// Inverse of ReadRows, with the same flip and channel order, so untouched pixels survive the round
// trip. The span must hold width times height pixels; pitch is in bytes and may exceed width * 4.
void WriteRows(std::span<const Color32> pixels, int width, int height, std::uint8_t* rows, int pitch) {
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
    const Color32* in = pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      row[x] = static_cast<std::uint32_t>(in[x].a) << 24 | static_cast<std::uint32_t>(in[x].r) << 16 |
               static_cast<std::uint32_t>(in[x].g) << 8 | in[x].b;
    }
  }
}

}  // namespace

RenderTexturePass::~RenderTexturePass() {
  if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
  if (m_surface != nullptr) SDL_FreeSurface(m_surface);
}

void RenderTexturePass::Draw(Engine& engine, SpritePass& sprites, TextureCache& textures, QuadBatch& batch) {
  m_drawn = 0;
  for (Camera* camera : engine.Cameras()) {
    RenderTexture* target = camera->TargetTexture().get();
    if (target == nullptr || !target->IsCreated()) continue;
    const int width = target->Width(), height = target->Height();
    const CameraProjection view = CameraProjection::Of(*camera, width, height);
    const SDL_Color clear = ToSdlColor(camera->BackgroundColor());
    // Must precede either path: ReadRows writes into this buffer without growing it, and
    // DrawWithSdl takes the size of its row buffer from it.
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool drawn =
        m_raster != nullptr
            ? DrawWithRaster(*target, clear, camera->ClearsBackground(), view, engine, sprites, textures, batch)
            : DrawWithSdl(*target, clear, camera->ClearsBackground(), view, engine, sprites, textures, batch);
    // A failed draw leaves the texture's pixels as they were and is not counted.
    if (!drawn) continue;
    target->SetAllPixels32(m_pixels);
    target->Apply();
    ++m_drawn;
  }
}

bool RenderTexturePass::DrawWithRaster(RenderTexture& target, SDL_Color clear, bool clears,
                                       const CameraProjection& view, Engine& engine, SpritePass& sprites,
                                       TextureCache& textures, QuadBatch& batch) {
  const int width = target.Width(), height = target.Height();
  // The surface is reused while sizes match; cameras whose targets differ in size make it be
  // recreated as they alternate.
  if (m_surface == nullptr || m_surface->w != width || m_surface->h != height) {
    if (m_surface != nullptr) SDL_FreeSurface(m_surface);
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface == nullptr) {
      EngineLog::Error(std::string("Camera.targetTexture: cannot make a surface to draw into: ") + SDL_GetError());
      return false;
    }
  }
  // Loaded even when the camera clears, because the clear covers only the viewport and pixels
  // outside it must be kept.
  WriteRows(target.Pixels(), width, height, static_cast<std::uint8_t*>(m_surface->pixels), m_surface->pitch);
  // SDL_FillRect overwrites instead of blending, so the background's alpha ends up in the texture
  // as given.
  if (clears) SDL_FillRect(m_surface, &view.viewport, SDL_MapRGBA(m_surface->format, clear.r, clear.g, clear.b, clear.a));
  SDL_Surface* screen = m_raster->Target();
  // The flush has to come before the old target is put back, or quads still gathered would miss
  // this surface.
  m_raster->SetTarget(m_surface);
  sprites.Draw(engine, view, textures, batch);
  batch.Flush();
  m_raster->SetTarget(screen);
  ReadRows(static_cast<const std::uint8_t*>(m_surface->pixels), m_surface->pitch, width, height, m_pixels);
  return true;
}

bool RenderTexturePass::DrawWithSdl(RenderTexture& target, SDL_Color clear, bool clears, const CameraProjection& view,
                                    Engine& engine, SpritePass& sprites, TextureCache& textures, QuadBatch& batch) {
  const int width = target.Width(), height = target.Height();
  int textureWidth = 0, textureHeight = 0;
  if (m_texture != nullptr) SDL_QueryTexture(m_texture, nullptr, nullptr, &textureWidth, &textureHeight);
  if (m_texture == nullptr || textureWidth != width || textureHeight != height) {
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (m_texture == nullptr) {
      EngineLog::Error(std::string("Camera.targetTexture: cannot make a texture to draw into: ") + SDL_GetError());
      return false;
    }
  }
  // Remembered so that drawing returns to whatever target was active, which need not be the
  // window.
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  if (SDL_SetRenderTarget(m_renderer, m_texture) != 0) return false;
  // Start from the texture's pixels: ARGB8888 rows from the top, as SDL keeps them.
  std::vector<std::uint32_t>& rows = m_rows;
  rows.resize(m_pixels.size());
  WriteRows(target.Pixels(), width, height, reinterpret_cast<std::uint8_t*>(rows.data()), width * 4);
  SDL_UpdateTexture(m_texture, nullptr, rows.data(), width * 4);
  // Set after the target switch because SDL keeps a texture target's clip apart from the window's.
  SDL_RenderSetClipRect(m_renderer, &view.viewport);
  if (clears) {
    // Without blending, a translucent background replaces the old pixels rather than mixing with
    // them.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(m_renderer, &view.viewport);
  }
  sprites.Draw(engine, view, textures, batch);
  batch.Flush();
  // Reads the current target, so it must follow the flush and precede the switch back. The result
  // is kept rather than returned at once, so the clip and target are restored on failure too.
  const bool read =
      SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, rows.data(), width * 4) == 0;
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderTarget(m_renderer, previous);
  if (!read) return false;
  ReadRows(reinterpret_cast<const std::uint8_t*>(rows.data()), width * 4, width, height, m_pixels);
  return true;
}

}  // namespace coil
