#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/math/Color.h"
#include "render/RenderSettings.h"
#include "render/SdlRenderer.h"

namespace coil {

// Rendering without a display into a surface of a fixed size, by Coil's
// software rasteriser (or, with RenderSettings::softwareRaster off, SDL's
// software renderer). Nothing of SDL's video system is started, so it runs
// on machines without a screen (tests, benchmarks, servers).
//
//   HeadlessTarget target(1280, 720);
//   engine.SetRenderer(&target.Renderer());
//   engine.RunFrame(1.0 / 60);
//   target.SaveScreenshot("frame.png");
class HeadlessTarget {
public:
  static constexpr int kMaxSize = 16384;

  // Throws std::invalid_argument for sizes outside 1 .. kMaxSize and
  // std::runtime_error when SDL cannot make the surface or the renderer.
  HeadlessTarget(int width, int height, RenderSettings settings = {});
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;

  SdlRenderer& Renderer() { return *m_renderer; }
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }

  // The pixel at (x, y) in screen pixels (origin at the bottom left, as
  // cameras and overlays count); transparent black outside the surface.
  Color32 PixelAt(int x, int y);
  // The last frame as a PNG file; false (logged) on failure.
  bool SaveScreenshot(const std::string& path) { return m_renderer->SaveScreenshot(path); }
  // The surface drawn into, complete up to the last draw.
  SDL_Surface* Surface();

private:
  SDL_Surface* m_surface = nullptr;
  SDL_Renderer* m_sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> m_renderer;
};

}  // namespace coil
