#pragma once

#include <ostream>
#include <span>
#include <string>

namespace coil {

// The coil-artgen command: draws every picture of the demo game into a
// folder, with a README that lists them. Nothing random goes in, so a run
// writes the same bytes every time and the committed files can be checked.
class ArtGenerator {
public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kBadUsage = 2;

  // Runs the command line (without the program name); messages go to out,
  // errors to err. Answers the exit status.
  static int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

  // The README listing every picture.
  static std::string Readme();
};

}  // namespace coil
