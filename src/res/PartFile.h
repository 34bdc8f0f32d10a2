#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace coil {

// A file written under a temporary name in its target's folder and renamed
// over the target once complete, so that nobody reading the target sees it
// half written, and a write that fails leaves the target as it was and no
// temporary file behind. The temporary name is created exclusively and
// never followed through an existing name or link.
class PartFile {
public:
  explicit PartFile(std::filesystem::path target);
  // Removes the temporary file unless it was committed.
  ~PartFile();
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Each answers false with a message in error; the file is then discarded.
  bool Create(std::string& error);
  bool Write(const char* data, std::size_t size, std::string& error);
  // Closes the file and renames it over the target.
  bool Commit(std::string& error);

private:
  bool Fail(const std::string& what, std::string& error);
  void Discard();

  std::filesystem::path m_target;
  std::filesystem::path m_path;
  int m_descriptor = -1;
};

}  // namespace coil
