/*
 * Registers the audio component classes by name, behind a static flag that makes each call after
 * the first do nothing.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/audio/EngineAudioComponents.h"

namespace coil::Halden {

void RegisterAudioComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEngineAudioComponents();
  ComponentRegistry::Instance().Register<AudioManager>(AudioManager::kClassName);
}

}  // namespace coil::Halden
