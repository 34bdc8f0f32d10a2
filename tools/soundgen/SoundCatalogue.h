#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace coil {

// One sound of the demo game: where it goes below the output folder, what
// it means, and its samples (mono, kSoundRate per second, -1 .. 1).
struct SoundPiece {
  std::string path;  // ".wav" for effects, ".ogg" for music
  std::string meaning;
  bool loops = false;
  std::vector<float> samples;
};

inline constexpr int kSoundRate = 22050;

// Every sound, synthesised from code: nothing random (the noise is a fixed
// sequence), so two runs give the same samples.
std::vector<SoundPiece> SoundCatalogue();

}  // namespace coil
