/*
 * Sets up a memory surface, an SDL software renderer over it and the back end that draws through
 * them, each depending on the one before. Reading pixels first flushes SDL's queued commands, so
 * the surface shows what was drawn.
 */
#include "render/HeadlessTarget.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace coil {

HeadlessTarget::HeadlessTarget(int width, int height, RenderSettings settings) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    throw std::invalid_argument("HeadlessTarget: the size must lie in 1 .. " + std::to_string(kMaxSize) + ", got " +
                                std::to_string(width) + "x" + std::to_string(height));
  }
  // Four bytes per pixel, which PixelAt relies on when it steps along a row.
  m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (m_surface == nullptr) throw std::runtime_error(std::string("HeadlessTarget: no surface: ") + SDL_GetError());
  m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
  if (m_sdlRenderer == nullptr) {
    // A constructor that throws gets no destructor call, so the surface is freed by hand.
    SDL_FreeSurface(m_surface);
    throw std::runtime_error(std::string("HeadlessTarget: no software renderer: ") + SDL_GetError());
  }
  // Read before settings is moved from.
  const bool raster = settings.softwareRaster;
  m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, false, std::move(settings), raster ? m_surface : nullptr);
}

HeadlessTarget::~HeadlessTarget() {
  // The back end's textures belong to the SDL renderer, so it goes first.
  m_renderer.reset();
  SDL_DestroyRenderer(m_sdlRenderer);
  SDL_FreeSurface(m_surface);
}

SDL_Surface* HeadlessTarget::Surface() {
  SDL_RenderFlush(m_sdlRenderer);
  return m_surface;
}

Color32 HeadlessTarget::PixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {};
  SDL_Surface* surface = Surface();
  // Surface rows run from the top: with height 720, y = 0 reads row 719. Rows are pitch bytes
  // apart, which may be more than width * 4.
  const int row = surface->h - 1 - y;
  const auto* line =
      static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, line + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  Color32 color;
  SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

}  // namespace coil
