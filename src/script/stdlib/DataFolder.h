#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coil::Stdlib {

// What a listing or a look-up tells about one file or folder.
struct FileSystemEntry {
  // The last part of the path ("save.json"), its extension with the dot
  // (".json", empty when none) and the path as the script gave it, relative
  // to the data folder with '/' between parts.
  std::string name;
  std::string extension;
  std::string path;
  bool exists = false;
  bool isDirectory = false;
  // Bytes of a file; 0 for a folder or nothing.
  std::int64_t length = 0;
  // Seconds since 1970-01-01 00:00:00 UTC; 0 when nothing is there.
  std::int64_t lastWriteUnixSeconds = 0;
};

// Files and folders inside one data folder, named by paths relative to it.
// Paths come from scripts: a path that is absolute, names a parent ("..")
// or leads out through a symbolic link is refused with std::invalid_argument,
// so nothing outside the folder is read, written, listed or deleted.
// Reads, writes and listings are bounded; I/O failures throw
// std::runtime_error with the path and the system's reason.
class DataFolder {
public:
  static constexpr std::size_t kMaxPathLength = 1024;
  static constexpr std::size_t kMaxPathDepth = 32;
  static constexpr std::size_t kMaxFileSize = 64 * 1024 * 1024;
  static constexpr std::size_t kMaxListing = 10000;

  explicit DataFolder(std::filesystem::path root);
  // The per-user persistent data folder (AppPaths::PersistentDataPath()).
  static DataFolder Persistent();

  const std::filesystem::path& Root() const { return m_root; }
  // The place of `relative` inside the folder; "" and "." are the folder itself.
  std::filesystem::path Resolve(std::string_view relative, const char* what) const;

  bool DirectoryExists(std::string_view path) const;
  // With every missing parent.
  void CreateDirectory(std::string_view path) const;
  // A folder that is not empty only when `recursive`; never the data folder itself.
  void DeleteDirectory(std::string_view path, bool recursive) const;
  // Paths of the files, or of the folders, directly in the folder, sorted.
  std::vector<std::string> GetFiles(std::string_view path) const;
  std::vector<std::string> GetDirectories(std::string_view path) const;
  std::vector<FileSystemEntry> GetEntries(std::string_view path) const;
  FileSystemEntry Entry(std::string_view path) const;

  bool FileExists(std::string_view path) const;
  std::vector<std::uint8_t> ReadAllBytes(std::string_view path) const;
  std::string ReadAllText(std::string_view path) const;
  // Replace the file, making its parent folders.
  void WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) const;
  void WriteAllText(std::string_view path, std::string_view text) const;
  void AppendAllText(std::string_view path, std::string_view text) const;
  // Nothing there is no error.
  void DeleteFile(std::string_view path) const;
  void CopyFile(std::string_view from, std::string_view to, bool overwrite) const;
  // A file or a folder; the target must not exist.
  void Move(std::string_view from, std::string_view to) const;

private:
  enum class Kind { Files, Directories, Both };
  std::vector<FileSystemEntry> List(std::string_view path, Kind kind, const char* what) const;
  FileSystemEntry Describe(const std::filesystem::path& full, std::string relative) const;
  void WriteBytes(std::string_view path, std::span<const std::uint8_t> bytes, bool append, const char* what) const;

  std::filesystem::path m_root;
};

}  // namespace coil::Stdlib
