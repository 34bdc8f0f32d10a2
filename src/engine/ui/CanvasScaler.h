#pragma once

#include "engine/Component.h"
#include "engine/math/Vector2.h"

namespace coil::UI {

// Sizes a canvas for the screen (registered as "UI.CanvasScaler"), on the
// canvas's node, every frame in LateUpdate:
//
//   ConstantPixelSize    the scale factor is ScaleFactor;
//   ScaleWithScreenSize  the screen is compared with the reference
//                        resolution: s = wr^(1 - m) * hr^m, with wr and hr the
//                        width and height ratios and m MatchWidthOrHeight
//                        (0: follow the width, 1: the height).
//
// The canvas gets the scale factor and its node's RectTransform the screen's
// size in canvas units (screen / scale factor); a canvas drawn through a
// camera is moved in front of it and scaled so that one canvas unit shows as
// scale-factor pixels. Then the rectangles under the canvas are refreshed
// (LayoutPass).
class CanvasScaler : public Component {
public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode Mode() const { return m_mode; }
  void SetMode(ScaleMode mode) { m_mode = mode; }
  float ScaleFactor() const { return m_scaleFactor; }
  void SetScaleFactor(float scale);
  Vector2 ReferenceResolution() const { return m_reference; }
  void SetReferenceResolution(Vector2 resolution);
  float MatchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match);

  // The scale factor for a screen of that size, by the settings.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // Applies the settings to the canvas now (LateUpdate does it every frame).
  void Apply();

private:
  void LateUpdate() override;
  void OnEnable() override { Apply(); }

  ScaleMode m_mode = ScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1.0f;
  Vector2 m_reference{800.0f, 600.0f};
  float m_match = 0.0f;
};

}  // namespace coil::UI
