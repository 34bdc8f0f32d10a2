#pragma once

#include <memory>

#include "engine/Handle.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace coil::Halden {

// What a cross-fade changes: the source, the clip it ends on (none to fall
// silent), that clip's volume and the seconds of the whole fade.
struct CrossFadeSoundParam {
  Handle<AudioSource> source;
  std::shared_ptr<AudioClip> clip;
  float volume = 0.0f;
  float fadeLength = 0.0f;
};

}  // namespace coil::Halden
