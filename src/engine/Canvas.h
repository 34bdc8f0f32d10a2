#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/ComponentList.h"
#include "engine/Handle.h"

namespace coil {

class Camera;

// The root of a piece of user interface. Canvases draw in increasing sorting
// order, and above the sprites of the camera they draw with; name tips over
// snake heads get their own canvases so their order can follow the heads.
class Canvas : public Component {
public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  // Canvas units to screen pixels (a canvas scaler sets it from the screen
  // size); positive, 1 by default. Non-positive or non-finite values are
  // ignored.
  float ScaleFactor() const { return m_scaleFactor; }
  void SetScaleFactor(float scale) {
    if (scale > 0.0f && scale < kMaxScaleFactor) m_scaleFactor = scale;
  }
  RenderMode Mode() const { return m_mode; }
  void SetMode(RenderMode mode) { m_mode = mode; }
  // The camera of a ScreenSpaceCamera or WorldSpace canvas.
  Camera* WorldCamera() const;
  void SetWorldCamera(Camera* camera);

private:
  template <class T>
  friend class ComponentList;
  void RegisterWithEngine() override;
  void UnregisterFromEngine() override;

  static constexpr float kMaxScaleFactor = 1.0e4f;

  int m_sortingOrder = 0;
  float m_scaleFactor = 1.0f;
  RenderMode m_mode = RenderMode::WorldSpace;
  Handle<Camera> m_camera;
  std::int32_t m_registrySlot = -1;
};

}  // namespace coil
