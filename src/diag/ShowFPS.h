#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/IRenderer.h"
#include "engine/math/Rect.h"

namespace coil {
class Engine;
}

namespace coil::Halden {

// Measures the rendered frame rate on unscaled (real) time and shows it as a
// label over the scene: every updateInterval seconds, fps becomes the frames
// counted since the last measurement divided by the time they took.
class ShowFPS final : public Component, public IOverlay {
public:
  static constexpr std::string_view kClassName = "ShowFPS";
  // Where the label is drawn, in GUI space (pixels from the top left, y down).
  static constexpr Rect kLabelRect{200, 40, 100, 30};
  static constexpr float kFontSize = 20.0f;

  float updateInterval = 0.5f;
  float lastInterval = 0.0f;
  int frames = 0;
  float fps = 0.0f;

  void DrawOverlay(OverlayCanvas& canvas) override;

private:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  Engine* m_overlayEngine = nullptr;
};

}  // namespace coil::Halden
