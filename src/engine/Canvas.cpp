/*
 * Keeps a canvas in its engine's canvas list while it is enabled, and its camera behind a handle.
 */
#include "engine/Canvas.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

namespace coil {

Camera* Canvas::WorldCamera() const { return m_camera.Get(); }
void Canvas::SetWorldCamera(Camera* camera) { m_camera = camera; }

void Canvas::RegisterWithEngine() { GetEngine().CanvasList().Add(*this); }
void Canvas::UnregisterFromEngine() { GetEngine().CanvasList().Remove(*this); }

}  // namespace coil
