#pragma once

#include <ostream>
#include <span>
#include <string>

namespace coil {

// The coil-soundgen command: synthesises every sound of the demo game into
// a folder (effects as 16-bit WAV, music as OGG Vorbis, mono at 22050 Hz)
// with a README that lists them. Nothing random goes in: WAV files come out
// byte for byte the same; OGG files decode to the same samples (the encoder
// numbers each stream at random).
class SoundGenerator {
public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kBadUsage = 2;

  // Runs the command line (without the program name); messages go to out,
  // errors to err. Answers the exit status.
  static int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

  // The README listing every sound.
  static std::string Readme();
};

}  // namespace coil
