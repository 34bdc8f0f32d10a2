#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace coil {

class Engine;

// The immediate-mode surface overlays draw on each frame (the console window,
// the frame-rate label), in screen pixels with the origin at the bottom left.
// A render back end provides it; without one the engine hands overlays a
// surface that draws nothing.
class OverlayCanvas {
public:
  virtual ~OverlayCanvas() = default;
  virtual Vector2 Size() const = 0;
  virtual void FillRect(const Rect& pixels, const Color& color) = 0;
  // Draws one line of text with its baseline-left corner at position; size in pixels.
  virtual void DrawText(Vector2 position, std::string_view text, const Color& color, float size) = 0;
  virtual Vector2 MeasureText(std::string_view text, float size) const = 0;
};

// Something drawn over the scene every frame, after the renderer.
class IOverlay {
public:
  virtual ~IOverlay() = default;
  virtual void DrawOverlay(OverlayCanvas& canvas) = 0;
};

// A render back end. Each frame, after LateUpdate, the engine calls Render
// (draw the scene from the engine's cameras, sprite renderers and canvases),
// then lets the overlays draw on Overlay(), then calls Present.
class IRenderer {
public:
  virtual ~IRenderer() = default;
  virtual void Render(Engine& engine) = 0;
  virtual OverlayCanvas& Overlay() = 0;
  virtual void Present() = 0;
};

// The surface used without a back end: measures text as fixed-width glyphs
// of 0.6 times the size and draws nothing.
class NullOverlayCanvas final : public OverlayCanvas {
public:
  explicit NullOverlayCanvas(Vector2 size = {1280, 720}) : m_size(size) {}
  void SetSize(Vector2 size) { m_size = size; }
  Vector2 Size() const override { return m_size; }
  void FillRect(const Rect&, const Color&) override {}
  void DrawText(Vector2, std::string_view, const Color&, float) override {}
  Vector2 MeasureText(std::string_view text, float size) const override {
    return {static_cast<float>(text.size()) * size * 0.6f, size};
  }

private:
  Vector2 m_size;
};

}  // namespace coil
