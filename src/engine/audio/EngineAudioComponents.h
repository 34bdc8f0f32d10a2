#pragma once

namespace coil {

// Registers "AudioSource" and "AudioListener" with the component registry. Idempotent.
void RegisterEngineAudioComponents();

}  // namespace coil
