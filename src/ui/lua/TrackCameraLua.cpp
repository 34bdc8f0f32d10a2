/*
 * Exposes two camera helpers to scripts, one that follows a target node and one that turns toward
 * it.
 */
#include "bind/Bind.h"
#include "ui/CameraLookAt.h"
#include "ui/TrackCamera.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {

void BindTrackCamera(Script::Binder& b) {
  // SetTargetGO also moves the node it is given, to z 0; assigning targetGO is the choice when the
  // node must stay where it is.
  b.Class<TrackCamera>("TrackCamera", "Keeps its camera node over a target node after every frame's updates.")
      .Base<Component>()
      .Property("targetGO", &TrackCamera::targetGO, &TrackCamera::setTargetGO, "The node followed.")
      .Method("SetTargetGO", &TrackCamera::SetTargetGO, "Follows go and puts it at world (x, y, 0).",
              Script::Params{"go", "x", "y"});
  b.Class<CameraLookAt>("CameraLookAt", "Turns its node toward a target node.")
      .Base<Component>()
      .Property("cameraTarget", &CameraLookAt::cameraTarget, &CameraLookAt::setCameraTarget, "The node looked at.")
      .Method("LookAt", &CameraLookAt::LookAt, "Turns the node to face the target's world position.");
}

}  // namespace coil::Lua
