/*
 * Exposes the frame-rate component to scripts through member pointers, so a script reads and
 * writes the component's own fields with no setter in between.
 */
#include "bind/Bind.h"
#include "diag/ShowFPS.h"
#include "diag/lua/DiagBindings.h"

namespace coil::Lua {

void BindShowFPS(Script::Binder& b) {
  using Halden::ShowFPS;
  b.Class<ShowFPS>("ShowFPS", "Measures the rendered frame rate on real time and shows it over the scene.")
      .Base<Component>()
      .Field("updateInterval", &ShowFPS::updateInterval, "Seconds between measurements.")
      .Field("lastInterval", &ShowFPS::lastInterval, "Real time of the last measurement.")
      .Field("frames", &ShowFPS::frames, "Frames counted since then.")
      .Field("fps", &ShowFPS::fps, "The last measured rate.");
}

}  // namespace coil::Lua
