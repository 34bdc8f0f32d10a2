#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/IRenderer.h"
#include "render/CanvasPass.h"
#include "render/FontCache.h"
#include "render/QuadBatch.h"
#include "render/RenderSettings.h"
#include "render/RenderTexturePass.h"
#include "render/SdlOverlayCanvas.h"
#include "render/SoftwareRaster.h"
#include "render/SpritePass.h"
#include "render/TextCache.h"
#include "render/TextureCache.h"

namespace coil {

// What the back end did in its last frame and in total.
struct RenderStats {
  std::uint32_t spritesDrawn = 0;
  std::uint32_t uiElementsDrawn = 0;
  // Of those, the ones laid out anew rather than drawn from the canvas cache.
  std::uint32_t uiElementsRebuilt = 0;
  // Cameras' target textures drawn into last frame.
  std::uint32_t renderTexturesDrawn = 0;
  std::uint64_t textureUploads = 0;
  std::size_t cachedTextures = 0;
  std::size_t cachedTextLines = 0;
  std::size_t cachedFontFaces = 0;
  std::uint64_t textRenders = 0;
  std::uint64_t drawCalls = 0;
  // Pixels the software rasteriser wrote so far (0 when SDL draws).
  std::uint64_t rasterPixels = 0;
  // Of the rasteriser's quads, those drawn as row copies.
  std::uint64_t rasterCopiedQuads = 0;
  std::uint64_t rasterQuads = 0;
};

// The SDL2 render back end. Each frame it
//   1. makes the engine's screen size that of the render target;
//   2. draws the world's sprites through every camera with a target texture
//      into that texture (RenderTexturePass);
//   3. clears the target with the main camera's background colour (black
//      without a main camera, when it does not clear or when it draws into a
//      texture), and draws the world's sprites through the main camera
//      (SpritePass), clipped to its viewport, unless it draws into a texture;
//      other cameras draw no sprites on the target;
//   4. draws the canvases' images and texts (CanvasPass);
//   5. leaves the overlays the whole target, in screen pixels.
// Textures, fonts and rendered text are cached between frames, so a frame
// like the last allocates nothing. Main thread only; the SDL_Renderer is not
// owned and must outlive this object.
class SdlRenderer final : public IRenderer {
public:
  // presentsToWindow: Present shows the frame (a window's renderer); otherwise
  // it only completes the frame's drawing (a surface). rasterTarget: the
  // ARGB8888 surface renderer draws into, to draw there with the software
  // rasteriser instead of SDL (null: SDL draws). A window whose renderer is
  // SDL's software one draws with the rasteriser too, into a frame of its
  // own that Present copies to the window (unless settings say otherwise).
  SdlRenderer(SDL_Renderer* renderer, bool presentsToWindow, RenderSettings settings = {},
              SDL_Surface* rasterTarget = nullptr);
  ~SdlRenderer() override;

  void Render(Engine& engine) override;
  OverlayCanvas& Overlay() override { return m_overlay; }
  void Present() override;

  SDL_Renderer* Native() const { return m_renderer; }
  // The target's size in pixels.
  Vector2 OutputSize() const;
  const RenderStats& Stats() const { return m_stats; }
  const RenderSettings& Settings() const { return m_settings; }
  // The software rasteriser, when this back end draws with it.
  const SoftwareRaster* Raster() const { return m_raster.get(); }

  // Writes what the target holds now as a PNG file (false, logged, on
  // failure). A surface keeps its last frame, so headless this works at any
  // time; a window's contents are only defined between Render and Present.
  bool SaveScreenshot(const std::string& path);
  // Saves the next frame as a PNG file just before it is presented.
  void RequestScreenshot(std::string path) { m_pendingScreenshot = std::move(path); }

private:
  // Keeps the window's frame the size of the window.
  void FitFrame(int width, int height);

  SDL_Renderer* m_renderer;
  bool m_presentsToWindow;
  RenderSettings m_settings;
  // The frame a software window is drawn into, and its copy for showing.
  SDL_Surface* m_frame = nullptr;
  SDL_Texture* m_frameTexture = nullptr;
  std::unique_ptr<SoftwareRaster> m_raster;
  TextureCache m_textures;
  FontCache m_fonts;
  TextCache m_texts;
  QuadBatch m_batch;
  SpritePass m_sprites;
  RenderTexturePass m_renderTextures;
  CanvasPass m_canvases;
  SdlOverlayCanvas m_overlay;
  RenderStats m_stats;
  std::string m_pendingScreenshot;
};

}  // namespace coil
