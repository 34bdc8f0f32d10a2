/*
 * Gives scripts static shortcuts that start tweens on a source's volume or pitch and on the master
 * volume. The work is done by the C++ AudioTweens functions; the code here only chooses which of
 * their forms a script sees. FadeOut and MasterVolumeTo each appear twice, and the two forms
 * differ in their number of arguments.
 */
#include "bind/Bind.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/lua/EngineBindings.h"
#include "engine/tween/Tween.h"

namespace coil::Lua {
namespace {

// A script-facing class with static members only; its C++ type is a tag.
struct AudioTweensClass {};

}  // namespace

void BindAudioTweens(Script::Binder& b) {
  // The short FadeOut goes through a lambda so that the C++ default for the last argument applies,
  // which a function pointer could not carry. MasterVolumeTo is overloaded in C++, so its bare
  // address would be ambiguous; each static_cast picks one overload by its exact signature and has
  // to change along with it.
  b.Class<AudioTweensClass>("AudioTweens",
                            "Shortcuts that tween sound volumes and pitches; a source's or listener's tween dies with it.")
      .Static("VolumeTo", &AudioTweens::VolumeTo, "Changes the source's volume (kept in 0 .. 1).",
              Script::Params{"source", "endValue", "duration"})
      .Static("PitchTo", &AudioTweens::PitchTo, "Changes the source's pitch (kept in 0.1 .. 3).",
              Script::Params{"source", "endValue", "duration"})
      .Static(
          "FadeOut", [](AudioSource& source, float duration) { return AudioTweens::FadeOut(source, duration); },
          "Fades the source's volume to 0 and stops it when the tween completes.",
              Script::Params{"source", "duration"})
      .Static("FadeOut", &AudioTweens::FadeOut,
              "Fades the source's volume to 0; with true it stops when the tween completes.",
              Script::Params{"source", "duration", "stop"})
      .Static("MasterVolumeTo", static_cast<Tween (*)(AudioListener&, float, float)>(&AudioTweens::MasterVolumeTo),
              "Changes the master volume that scales every source.",
              Script::Params{"listener", "endValue", "duration"})
      .Static("MasterVolumeTo", static_cast<Tween (*)(float, float)>(&AudioTweens::MasterVolumeTo),
              "Changes the master volume; the tween has no target.",
              Script::Params{"endValue", "duration"});
}

}  // namespace coil::Lua
