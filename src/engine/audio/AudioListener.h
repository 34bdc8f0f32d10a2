#pragma once

#include <string_view>

#include "engine/Component.h"

namespace coil {

// The ears of the scene. Sounds are not placed in space, so the listener
// only carries the master volume, which scales every source and is shared by
// the whole process. Main thread only.
class AudioListener : public Component {
public:
  static constexpr std::string_view kClassName = "AudioListener";

  static float Volume();
  // Clamped to 0 .. 1.
  static void SetVolume(float volume);
};

}  // namespace coil
