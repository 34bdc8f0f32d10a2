/*
 * Describes the audio components to the script binder, so that scripts can use them under the
 * names given here. Two classes are registered, both with Component as their base: the source with
 * its clip, playback settings and one-shots, and the listener, which offers a static volume. No
 * sound starts here; the member pointers and lambdas handed over do their work when a script calls
 * them.
 */
#include "bind/Bind.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {

void BindAudio(Script::Binder& b) {
  // PlayOneShot is registered under one name with two argument counts. A pointer to member carries
  // no default arguments, so the form with the clip alone needs a lambda, in which the C++ call
  // fills in the volume scale itself.
  b.Class<AudioSource>("AudioSource", "Plays audio clips on its node: a clip of its own and overlapping one-shots.")
      .Base<Component>()
      .Property("clip", &AudioSource::Clip, &AudioSource::SetClip,
                "The clip Play starts; setting it stops the old one.")
      .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, "0 .. 1, for the clip and the one-shots.")
      .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop, "Whether the clip starts over at its end.")
      .Property("mute", &AudioSource::Mute, &AudioSource::SetMute, "Silences the source without stopping it.")
      .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch,
                "Playback rate, 0.1 .. 3 (2: an octave up, half the time); the clip follows at once, one-shots as they start.")
      .Property("isPlaying", &AudioSource::IsPlaying, "The clip or a one-shot plays and the source is not paused.")
      .Method("Play", &AudioSource::Play, "Starts the clip from its beginning; resumes a paused source.")
      .Method(
          "PlayOneShot", [](AudioSource& s, const std::shared_ptr<AudioClip>& clip) { s.PlayOneShot(clip); },
          "Plays a clip once beside whatever plays.", Script::Params{"clip"})
      .Method("PlayOneShot", &AudioSource::PlayOneShot, "Plays a clip once at volume x volumeScale.",
              Script::Params{"clip", "volumeScale"})
      .Method("Pause", &AudioSource::Pause, "Pauses the clip and the one-shots.")
      .Method("UnPause", &AudioSource::UnPause, "Resumes a paused source.")
      .Method("Stop", &AudioSource::Stop, "Stops the clip and the one-shots.");

  // The volume is bound to the class and not to an instance, so a script reads and sets it without
  // holding a listener.
  b.Class<AudioListener>("AudioListener", "The scene's ears: the master volume.")
      .Base<Component>()
      .StaticProperty("volume", &AudioListener::Volume, &AudioListener::SetVolume,
                      "Master volume, 0 .. 1, scaling every source.");
}

}  // namespace coil::Lua
