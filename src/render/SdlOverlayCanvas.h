#pragma once

#include <string>

#include <SDL.h>

#include "engine/IRenderer.h"
#include "render/FontCache.h"
#include "render/SoftwareRaster.h"
#include "render/TextCache.h"

namespace coil {

// The overlay surface of the SDL back end: screen pixels with the origin at
// the bottom left, drawn straight onto the render target after the scene.
// Text uses the default font at the given pixel size; a newline starts a new
// line one line height further down. With a software rasteriser it draws
// with that instead of SDL.
class SdlOverlayCanvas final : public OverlayCanvas {
public:
  SdlOverlayCanvas(SDL_Renderer* renderer, FontCache& fonts, TextCache& texts, SoftwareRaster* raster = nullptr)
      : m_renderer(renderer), m_raster(raster), m_fonts(fonts), m_texts(texts) {}

  void SetSize(Vector2 size) { m_size = size; }
  Vector2 Size() const override { return m_size; }
  // Blended by the colour's alpha; rectangles of no positive size draw nothing.
  void FillRect(const Rect& pixels, const Color& color) override;
  void DrawText(Vector2 position, std::string_view text, const Color& color, float size) override;
  // The widest line's width and the lines' total height (line height times
  // line count, which exceeds size by the font's ascent and descent). Without
  // a usable font: 0.6 times size per byte, and size per line.
  Vector2 MeasureText(std::string_view text, float size) const override;

private:
  const FontCache::Face* FaceFor(float size) const;
  SDL_Rect WholeTarget() const;

  SDL_Renderer* m_renderer;
  SoftwareRaster* m_raster;
  FontCache& m_fonts;
  TextCache& m_texts;
  Vector2 m_size{1280, 720};
  mutable std::string m_scratch;
};

}  // namespace coil
