#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace coil {

// The verbs of the coil-pack command: enciphering scripts with the table the
// game deciphers them with, and ZIP archives. Each verb is one entry of a
// table in PackTool.cpp, so that new verbs (such as resource packages) slot in
// beside the others.
class PackTool {
public:
  static constexpr int kSuccess = 0;
  static constexpr int kFailure = 1;
  static constexpr int kBadUsage = 2;

  // Runs the command line (without the program name); messages go to out,
  // errors to err. Answers the exit status.
  static int Run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

  // The start byte of a script, derived from its path relative to the tree
  // root (with "/" separators), so that a rebuild yields identical files.
  static std::uint8_t StartByteFor(std::string_view relativePath);
};

}  // namespace coil
