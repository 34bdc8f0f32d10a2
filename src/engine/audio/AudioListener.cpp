/*
 * Passes the master volume through to the mixer's master gain, which clamps it; nothing is stored
 * here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace coil {

float AudioListener::Volume() { return AudioDevice::Instance().Mixer().MasterGain(); }

void AudioListener::SetVolume(float volume) { AudioDevice::Instance().Mixer().SetMasterGain(volume); }

}  // namespace coil
