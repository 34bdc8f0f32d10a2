#pragma once

namespace coil::Halden {

// Registers "Halden.AudioManager" and the engine's audio components with the
// component registry. Idempotent.
void RegisterAudioComponents();

}  // namespace coil::Halden
