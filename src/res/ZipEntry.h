#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace coil {

// One archive entry as the ZIP callbacks see it.
struct ZipEntry {
  std::string Name;
  std::time_t DateTime = 0;
  std::uint64_t Size = 0;
  std::uint64_t CompressedSize = 0;
  bool IsDirectory = false;

  bool IsFile() const { return !IsDirectory; }
};

}  // namespace coil
