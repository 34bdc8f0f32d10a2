/*
 * Counts Update calls against the engine's unscaled clock and draws the resulting rate as an
 * overlay while the component is enabled.
 */
#include "diag/ShowFPS.h"

#include "diag/GuiSpace.h"
#include "diag/NumberText.h"
#include "engine/Engine.h"

namespace coil::Halden {

void ShowFPS::OnEnable() {
  // Kept so that OnDisable takes the overlay off the same engine; null means there is nothing to
  // remove.
  m_overlayEngine = &GetEngine();
  m_overlayEngine->AddOverlay(*this);
}

void ShowFPS::OnDisable() {
  if (m_overlayEngine != nullptr) m_overlayEngine->RemoveOverlay(*this);
  m_overlayEngine = nullptr;
}

void ShowFPS::Start() {
  lastInterval = static_cast<float>(GetEngine().UnscaledTime());
  frames = 0;
}

void ShowFPS::Update() {
  ++frames;
  const float now = static_cast<float>(GetEngine().UnscaledTime());
  // An interval of no time at all (updateInterval zero or less) has no rate.
  if (now >= lastInterval + updateInterval && now > lastInterval) {
    // For example, 31 frames in 0.5 seconds give 62.
    fps = static_cast<float>(frames) / (now - lastInterval);
    frames = 0;
    lastInterval = now;
  }
}

void ShowFPS::DrawOverlay(OverlayCanvas& canvas) {
  const float screenHeight = canvas.Size().y;
  canvas.DrawText(GuiSpace::TextBaseline(kLabelRect.Min(), kLabelRect.height, kFontSize, screenHeight),
                  NumberText(fps), Color::White(), kFontSize);
}

}  // namespace coil::Halden
