/*
 * Checks the target folder first, then writes the embedded files one by one and stops at the first
 * that fails. An empty string means success at each level, so a failure text passes up unchanged.
 */
#include "app/NewGame.h"

#include <fstream>
#include <system_error>

#include "app/NewGameFiles.h"

namespace coil {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Folders that already exist are no error to create_directories, so files can share a parent.
std::string WriteFile(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  if (error) return "cannot make the folder " + Quoted(path.parent_path()) + ": " + error.message();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Tested after close, since buffered bytes may fail only when flushed; a failed open or write
  // shows here too.
  if (!file) return "cannot write " + Quoted(path);
  return {};
}

}  // namespace

std::string NewGame::Write(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) return "--new needs a folder, and " + Quoted(folder) + " is a file";
    // A folder that cannot be listed is refused like a full one.
    if (!fs::is_empty(folder, error) || error) {
      return "--new needs a new or empty folder, and " + Quoted(folder) + " is not empty";
    }
  }
  for (const EmbeddedFile& file : NewGameFiles()) {
    if (std::string failure = WriteFile(folder / file.path, file.bytes); !failure.empty()) return failure;
  }
  return {};
}

}  // namespace coil
