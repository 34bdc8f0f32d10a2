/*
 * Draws a whole frame of the engine's world and interface, then shows it or leaves it in an
 * offscreen target. The constructor settles once whether a software rasteriser or SDL does the
 * drawing, and the caches, batch and passes are built to match. Render draws camera textures
 * first, then the main camera's sprites, then the canvases. Present follows it, uploads the
 * rasteriser's window frame if there is one, saves a pending screenshot, presents, and closes the
 * frame for the text and font caches.
 */
#include "render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "render/CameraProjection.h"
#include "render/QuadPlacement.h"

namespace coil {
namespace {

// A null renderer or a failed query counts as not software.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Sizes are raised to at least 1 by 1, so a window that reports no size still gets a surface.
SDL_Surface* NewFrame(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
}

// Null means no window frame is needed: the target is offscreen, the setting is off, or the
// renderer is not a software one. A failed size query gives a 1 by 1 frame, which FitFrame
// enlarges at the next Render.
SDL_Surface* FrameFor(SDL_Renderer* renderer, bool presentsToWindow, bool softwareRaster) {
  if (!presentsToWindow || !softwareRaster || !IsSoftware(renderer)) return nullptr;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  return NewFrame(width, height);
}

}  // namespace

// The initialisers depend on each other: m_settings is read after the parameter is moved from,
// m_frame decides m_raster, and m_raster decides what the caches prepare. The members must
// therefore be declared in this order. A given rasterTarget stays the caller's and leaves m_frame
// null.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presentsToWindow, RenderSettings settings,
                         SDL_Surface* rasterTarget)
    : m_renderer(renderer),
      m_presentsToWindow(presentsToWindow),
      m_settings(std::move(settings)),
      m_frame(rasterTarget == nullptr ? FrameFor(renderer, presentsToWindow, m_settings.softwareRaster) : nullptr),
      m_raster(rasterTarget != nullptr || m_frame != nullptr
                   ? std::make_unique<SoftwareRaster>(rasterTarget != nullptr ? rasterTarget : m_frame)
                   : nullptr),
      m_textures(renderer, m_raster != nullptr),
      m_fonts(m_settings.fontPath, m_settings.fontIdleFrames),
      m_texts(renderer, m_settings.textIdleFrames, m_settings.maxCachedTextLines, m_raster != nullptr),
      m_batch(renderer, m_raster.get()),
      m_renderTextures(renderer, m_raster.get()),
      m_overlay(renderer, m_fonts, m_texts, m_raster.get()) {}

SdlRenderer::~SdlRenderer() {
  if (m_frameTexture != nullptr) SDL_DestroyTexture(m_frameTexture);
  if (m_frame != nullptr) SDL_FreeSurface(m_frame);
}

void SdlRenderer::FitFrame(int width, int height) {
  // Without a frame of its own there is nothing to resize; with one, m_raster is set as well,
  // which the code below relies on.
  if (m_frame == nullptr || (m_frame->w == width && m_frame->h == height)) return;
  SDL_Surface* resized = NewFrame(width, height);
  if (resized == nullptr) return;  // keep drawing into the old size
  SDL_FreeSurface(m_frame);
  m_frame = resized;
  // The old surface is gone, so the rasteriser must be pointed at the new one before anything
  // draws.
  m_raster->SetTarget(m_frame);
  if (m_frameTexture != nullptr) SDL_DestroyTexture(m_frameTexture);
  // Present makes a new texture at the new size when it finds none.
  m_frameTexture = nullptr;
}

Vector2 SdlRenderer::OutputSize() const {
  // The frame's size can differ from the window's when a resize failed, and drawing goes into the
  // frame.
  if (m_frame != nullptr) return {static_cast<float>(m_frame->w), static_cast<float>(m_frame->h)};
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::Render(Engine& engine) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
  if (width <= 0 || height <= 0) return;
  // Cameras work from the engine's screen size; keep it that of the target.
  Input& input = engine.GetInput();
  if (input.ScreenWidth() != width || input.ScreenHeight() != height) input.SetScreenSize(width, height);
  FitFrame(width, height);

  m_textures.ReleaseUnused();
  m_fonts.ReleaseUnused();
  SDL_RenderSetClipRect(m_renderer, nullptr);
  // Comes before the screen is drawn, so sprites and canvases can show what the cameras rendered
  // this frame.
  m_renderTextures.Draw(engine, m_sprites, m_textures, m_batch);
  m_stats.renderTexturesDrawn = m_renderTextures.DrawnCount();

  Camera* main = engine.MainCamera();
  // A main camera with a target texture does not draw to the screen, which is then cleared to
  // opaque black before the canvases are drawn.
  if (main != nullptr && main->TargetTexture() != nullptr) main = nullptr;
  const SDL_Color clear = main != nullptr && main->ClearsBackground()
                              ? ToSdlColor(main->BackgroundColor())
                              : SDL_Color{0, 0, 0, 255};
  if (m_raster != nullptr) {
    // Whatever SDL still holds from before lands first.
    SDL_RenderFlush(m_renderer);
    m_raster->Clear(clear);
  } else {
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
  }

  // Reset here so that a frame without a main camera reports 0 instead of the previous count.
  m_stats.spritesDrawn = 0;
  if (main != nullptr) {
    const CameraProjection view = CameraProjection::Of(*main, width, height);
    SDL_RenderSetClipRect(m_renderer, &view.viewport);
    m_sprites.Draw(engine, view, m_textures, m_batch);
    // Gathered quads must be drawn while the viewport clip is still set; it is removed just below.
    m_batch.Flush();
    m_stats.spritesDrawn = m_sprites.DrawnCount();
  }

  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_canvases.Draw(engine, width, height, {m_textures, m_fonts, m_texts, m_batch});
  m_stats.uiElementsDrawn = m_canvases.DrawnCount();
  m_stats.uiElementsRebuilt = m_canvases.RebuiltCount();
  m_overlay.SetSize({static_cast<float>(width), static_cast<float>(height)});
  m_stats.textureUploads = m_textures.UploadCount();
  m_stats.cachedTextures = m_textures.Size();
  m_stats.drawCalls = m_batch.DrawCalls();
}

void SdlRenderer::Present() {
  if (m_frame != nullptr && m_presentsToWindow) {
    // Created on first use and after a resize. If creation fails, this frame's copy is skipped and
    // the next Present tries again.
    if (m_frameTexture == nullptr) {
      m_frameTexture =
          SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_frame->w, m_frame->h);
    }
    if (m_frameTexture != nullptr) {
      SDL_UpdateTexture(m_frameTexture, nullptr, m_frame->pixels, m_frame->pitch);
      SDL_RenderCopy(m_renderer, m_frameTexture, nullptr, nullptr);
    }
  }
  // Taken before presenting, since SDL does not guarantee the back buffer's contents afterwards.
  // The path is cleared even if saving fails, so a request is tried once.
  if (!m_pendingScreenshot.empty()) {
    SaveScreenshot(m_pendingScreenshot);
    m_pendingScreenshot.clear();
  }
  if (m_presentsToWindow) {
    SDL_RenderPresent(m_renderer);
  } else {
    // With no window to present to, flushing makes SDL carry out its queued commands so the target
    // holds the finished picture.
    SDL_RenderFlush(m_renderer);
  }
  m_texts.EndFrame();
  m_fonts.EndFrame();
  // Read here rather than in Render so that text drawn through the overlay in between is included.
  m_stats.textRenders = m_texts.RenderCount();
  if (m_raster != nullptr) {
    m_stats.rasterPixels = m_raster->PixelCount();
    m_stats.rasterQuads = m_raster->QuadCount();
    m_stats.rasterCopiedQuads = m_raster->CopiedQuadCount();
  }
  m_stats.cachedTextLines = m_texts.Size();
  m_stats.cachedFontFaces = m_fonts.Size();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (m_frame != nullptr) {
    // A software window's frame is read from its own surface.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(m_frame, SDL_PIXELFORMAT_RGBA32, 0);
    const bool saved = shot != nullptr && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) EngineLog::Error("SdlRenderer.SaveScreenshot: cannot write \"" + path + "\": " + SDL_GetError());
    // SDL_FreeSurface accepts null, so a failed conversion needs no branch of its own.
    SDL_FreeSurface(shot);
    return saved;
  }
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    EngineLog::Error(std::string("SdlRenderer.SaveScreenshot: the target has no size: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // Stops at the first step that fails, so the error text logged below belongs to that step.
  bool saved = shot != nullptr &&
               SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
               IMG_SavePNG(shot, path.c_str()) == 0;
  if (!saved) EngineLog::Error("SdlRenderer.SaveScreenshot: cannot write \"" + path + "\": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace coil
