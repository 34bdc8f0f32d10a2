#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace coil::test {

// What a run of the coil executable left behind.
struct CoilResult {
  int exitCode = -1;
  std::string out;
  std::string err;

  // Standard error's lines, without their newlines.
  std::vector<std::string> ErrLines() const;
};

// Runs the built coil executable with args and waits for it. The child gets
// this process's environment without $DISPLAY and $WAYLAND_DISPLAY (so it
// runs headless unless told otherwise), plus `extraEnv`; its output goes
// through files in `scratch`.
CoilResult RunCoil(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                   const std::vector<std::pair<std::string, std::string>>& extraEnv = {});

}  // namespace coil::test
