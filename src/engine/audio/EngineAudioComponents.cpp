/*
 * Registers the two sound components under their class names, once per process: a static flag
 * makes later calls return at once.
 */
#include "engine/audio/EngineAudioComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace coil {

void RegisterEngineAudioComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.Register<AudioSource>(AudioSource::kClassName);
  registry.Register<AudioListener>(AudioListener::kClassName);
}

}  // namespace coil
