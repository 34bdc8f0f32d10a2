/*
 * Describes the audio manager to the script binder in one chained declaration, pairing each script
 * name with a C++ member, a summary and, where there are arguments, their names. No sound is
 * played here: scripts first obtain the manager through the static GetInstance and then call the
 * bound members on it. Those calls go straight to the C++ methods, so the rules on slots, pausing
 * and volumes stay in the manager.
 */
#include "audio/AudioManager.h"
#include "audio/lua/AudioBindings.h"
#include "bind/Bind.h"
#include "engine/audio/AudioSource.h"

namespace coil::Lua {

// The engine bindings come first because this class names their types: Component is its base,
// PlayInSlot returns an AudioSource that one form of Play accepts, and MuteSound takes a Node.
void BindAudioManager(Script::Binder& b) {
  using Halden::AudioManager;
  using M = AudioManager;
  // Play and StopBackground are overloaded, so each cast selects one signature; the bare member
  // name would be ambiguous. The overloads share a script name and differ in argument count:
  // Play("hit1", 0.5) plays that clip, while Play("hit1", 3, 0.5) draws from "hit1" to "hit3".
  // Properties go through a setter that may act at once, as MusicVolume does, whereas the two
  // fields are plain variables: forceMute has no effect until Mute is next set. Parameter names
  // must keep the order of the C++ arguments, and the 0.6 in the text repeats the initial value of
  // soundVolumeFactor.
  b.Class<AudioManager>("Halden.AudioManager", "Music with cross-fades, sound effects, one-shots and slot players.")
      .Base<Component>()
      .Static("GetInstance", &M::GetInstance, "The manager on RUV/AudioManager, made there when missing.")
      .StaticField("soundVolumeFactor", &M::soundVolumeFactor, "Global scale of every effect volume (0.6).")
      .Field("forceMute", &M::forceMute, "Keeps the master volume at 0 whatever Mute is set to.")
      .Property("Music", &M::GetMusic, &M::SetMusic, "Music switch; off mutes the music without stopping it.")
      .Property("MusicVolume", &M::GetMusicVolume, &M::SetMusicVolume, "Music volume, applied at once.")
      .Property("Sound", &M::GetSound, &M::SetSound, "Effect switch, for later effect requests.")
      .Property("SoundVolume", &M::GetSoundVolume, &M::SetSoundVolume, "Effect volume, for later effect requests.")
      .Property("Mute", &M::GetMute, &M::SetMute, "Whether the master volume is 0.")
      .Method("Play", static_cast<void (M::*)(const std::string&, float)>(&M::Play),
              "Play(name, volume): a one-shot on the effect source when Sound is on.", Script::Params{"name", "volume"})
      .Method("Play", static_cast<void (M::*)(const std::string&, int, float)>(&M::Play),
              "Play(name, count, volume): Play of RandomAudioClip(name, count).",
              Script::Params{"name", "count", "volume"})
      .Method("Play", static_cast<void (M::*)(const std::string&, int, AudioSource*, float)>(&M::Play),
              "Play(name, count, source, volume): a one-shot on the source, Sound on or off.",
              Script::Params{"name", "count", "source", "volume"})
      .Method("Play2", &M::Play2, "The same as Play(name, volume).", Script::Params{"name", "volume"})
      .Method("PlayInSlot", &M::PlayInSlot,
              "Plays on the first free slot and returns its source; nil when Sound is off.",
              Script::Params{"name", "isLoop", "volume"})
      .Method("PlayOneShot", &M::PlayOneShot, "Plays once on a free slot, freed again after the clip's length.",
              Script::Params{"name", "volume"})
      .Method("PlayBackground", &M::PlayBackground, "Music at MusicVolume x volume, cross-fading when fadeLength > 0.",
              Script::Params{"name", "volume", "fadeLength"})
      .Method("PauseBackground", &M::PauseBackground, "Pauses the music.")
      .Method("ResumeBackground", &M::ResumeBackground, "Resumes the music.")
      .Method("PauseAllSlot", &M::PauseAllSlot, "Pauses every slot.")
      .Method("ResumeAllSlot", &M::ResumeAllSlot, "Plays every slot that holds a clip and is not playing.")
      .Method("PauseAll", &M::PauseAll, "Pauses the music and the slots and blocks new playback on them.")
      .Method("ResumeAll", &M::ResumeAll, "Undoes PauseAll.")
      .Method("ModifyBackgroundVolume", &M::ModifyBackgroundVolume, "Music at MusicVolume x volume for a while.",
              Script::Params{"volume"})
      .Method("RestoreBackgroundVolume", &M::RestoreBackgroundVolume, "Music back at the volume of PlayBackground.")
      .Method("StopSoundEffect", &M::StopSoundEffect, "Stops the effect source.")
      .Method("StopBySlot", &M::StopBySlot, "Stops a slot and frees it; out-of-range slots are ignored.",
              Script::Params{"slot"})
      .Method("StopAllSlot", &M::StopAllSlot, "Stops and frees every slot.")
      .Method("StopBackground", static_cast<void (M::*)()>(&M::StopBackground), "Stops the music at once.")
      .Method("StopBackground", static_cast<void (M::*)(float)>(&M::StopBackground),
              "StopBackground(fadeLength): fades the music out.", Script::Params{"fadeLength"})
      .Method("StopAll", &M::StopAll, "Stops the music and every slot.")
      .Method("MuteSound", &M::MuteSound, "Mutes every audio source on the node and its active descendants.",
              Script::Params{"node"})
      .Method("GetSlotAudioLength", &M::GetSlotAudioLength,
              "The slot's clip length in seconds; 0 for a free slot, -1 out of range.", Script::Params{"slot"})
      .Static("RandomAudioClip", &M::RandomAudioClip,
              "name with its last character replaced by a number from 1 to count; name when count < 2.",
              Script::Params{"name", "count"});
}

}  // namespace coil::Lua
