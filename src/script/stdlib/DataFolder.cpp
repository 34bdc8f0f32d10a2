/*
 * Carries out file and folder operations for scripts under a single root folder. A script path
 * first goes through Resolve, which throws before anything on disk is changed, and the full path
 * it returns is then used with the error_code forms of std::filesystem. Refuse reports a path that
 * breaks the rules, while Fail reports something the system would not do; both begin the message
 * with the script-facing operation name passed as `what`. Listings and single look-ups share
 * Describe, and writes and appends share WriteBytes, so their limits and error texts stay alike.
 * The root is the only state, and the operations are const.
 */
#include "script/stdlib/DataFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/AppPaths.h"

namespace coil::Stdlib {
namespace {

namespace fs = std::filesystem;

// The path for a message: at most 128 bytes, control bytes as \xNN.
std::string Quoted(std::string_view path) {
  // Counts bytes of the input; an escaped byte takes four characters in the message, so the text
  // can be longer than this.
  constexpr std::size_t kShown = 128;
  std::string out = "'";
  for (const char c : path.substr(0, kShown)) {
    // Unsigned first, because a negative char would pass the < 0x20 test and give a wrong index
    // into kHex. A line feed, 0x0A, splits into 0 and 10 and comes out as \x0A, while bytes from
    // 0x80 up pass unchanged and UTF-8 names stay readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  if (path.size() > kShown) out += "...";
  return out + "'";
}

// Throws std::invalid_argument, so a caller can tell a path that breaks the rules from the I/O
// errors of Fail. Being noreturn, it lets Resolve list its checks one after another without else
// branches.
[[noreturn]] void Refuse(const char* what, std::string_view path, const std::string& reason) {
  throw std::invalid_argument(std::string(what) + ": the path " + Quoted(path) + " " + reason);
}

[[noreturn]] void Fail(const char* what, std::string_view path, const std::string& action, const std::error_code& ec) {
  throw std::runtime_error(std::string(what) + ": " + Quoted(path) + " " + action + ": " + ec.message());
}

// Whether `inner` is `outer` or lies below it, part by part.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;
    // Whole parts are compared, so /data/save2 is not taken to lie in /data/save as a plain text
    // prefix would be. Running out of `inner` first means it is a parent of `outer`, not inside
    // it.
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Builds the script-relative path of a listed entry, so it can be passed back to the other
// operations. Both "saves" and "saves/" with a.json give "saves/a.json"; "" and "." give just
// "a.json".
std::string Joined(std::string_view folder, const std::string& name) {
  std::string base(folder);
  while (!base.empty() && (base.back() == '/' || base.back() == '\\')) base.pop_back();
  if (base.empty() || base == ".") return name;
  return base + "/" + name;
}

std::vector<std::string> Paths(const std::vector<FileSystemEntry>& entries) {
  std::vector<std::string> paths;
  paths.reserve(entries.size());
  for (const FileSystemEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

}  // namespace

// The folder need not exist yet: CreateDirectory and WriteBytes make it along with any missing
// parents.
DataFolder::DataFolder(fs::path root) : m_root(std::move(root)) {}

DataFolder DataFolder::Persistent() { return DataFolder(AppPaths::PersistentDataPath()); }

fs::path DataFolder::Resolve(std::string_view relative, const char* what) const {
  // Comes first, so that the scans below run over a bounded text.
  if (relative.size() > kMaxPathLength) Refuse(what, relative, "is longer than " + std::to_string(kMaxPathLength) + " bytes");
  // System calls end a path at its first NUL, so the name opened would be shorter than the one
  // checked here.
  if (relative.find('\0') != std::string_view::npos) Refuse(what, relative, "holds a NUL byte");
  if (!relative.empty() && (relative[0] == '/' || relative[0] == '\\')) Refuse(what, relative, "is absolute");
  // Refuses drive forms such as "C:x" on every platform, which also rules out a one-byte first
  // name followed by a colon.
  if (relative.size() >= 2 && relative[1] == ':') Refuse(what, relative, "is absolute");
  fs::path inside;
  std::size_t depth = 0;
  std::size_t start = 0;
  // Runs once more when start equals the size, which covers "" and a trailing separator; both give
  // an empty part that is skipped. For "a/b" the parts start at 0 and 2, then start becomes 4 and
  // the loop ends.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    // Refused even where the path would stay inside, as in "a/../b", because with links the parent
    // of a folder need not be the one the text suggests.
    if (part == "..") Refuse(what, relative, "leaves the data folder ('..')");
    if (!part.empty() && part != ".") {
      // Empty parts and "." are not counted, so "a//./b" has depth 2. The 32nd real part is
      // accepted and the 33rd refused.
      if (++depth > kMaxPathDepth) Refuse(what, relative, "is deeper than " + std::to_string(kMaxPathDepth) + " folders");
      inside /= fs::path(std::string(part));
    }
    start = end + 1;
  }
  const fs::path full = m_root / inside;
  // Symbolic links inside the folder may point anywhere: follow what exists
  // of the path and require that it still ends up inside.
  std::error_code ec;
  // The root is resolved as well, since it may itself be reached through a link and the two paths
  // must be compared in the same form. The weak variant accepts paths whose last parts do not
  // exist yet, which writing new files needs.
  const fs::path realRoot = fs::weakly_canonical(m_root, ec);
  if (ec) Fail(what, relative, "cannot be resolved", ec);
  const fs::path realFull = fs::weakly_canonical(full, ec);
  if (ec) Fail(what, relative, "cannot be resolved", ec);
  if (!IsWithin(realFull, realRoot)) Refuse(what, relative, "leads out of the data folder through a symbolic link");
  // A link to nothing is left as it stands by the above, yet writing through
  // it would create its target wherever that is.
  fs::path prefix = m_root;
  for (const fs::path& part : inside) {
    prefix /= part;
    // symlink_status looks at the link itself and status at its target. A target that cannot be
    // examined also counts as not existing, so such a link is refused too.
    if (fs::is_symlink(fs::symlink_status(prefix, ec)) && !fs::exists(fs::status(prefix, ec))) {
      Refuse(what, relative, "passes through a symbolic link to nothing");
    }
  }
  // The path goes back with its links unresolved, so that deleting a link removes the link and not
  // what it points to.
  return full;
}

// Gives false for a missing folder or a failed look-up, but still throws for a path that Resolve
// refuses.
bool DataFolder::DirectoryExists(std::string_view path) const {
  std::error_code ec;
  return fs::is_directory(Resolve(path, "Directory.Exists"), ec);
}

// A folder that is already there is no error, as only `ec` is looked at and not the returned bool.
void DataFolder::CreateDirectory(std::string_view path) const {
  std::error_code ec;
  fs::create_directories(Resolve(path, "Directory.CreateDirectory"), ec);
  if (ec) Fail("Directory.CreateDirectory", path, "cannot be made", ec);
}

void DataFolder::DeleteDirectory(std::string_view path, bool recursive) const {
  constexpr const char* kWhat = "Directory.Delete";
  const fs::path full = Resolve(path, kWhat);
  std::error_code ec;
  // Compares what the paths lead to rather than their text, so "", "." and a link back to the root
  // are all caught.
  if (fs::equivalent(full, m_root, ec)) Refuse(kWhat, path, "is the data folder itself");
  // symlink_status does not follow a link in the last part, so a link to a folder is refused here;
  // DeleteFile removes such a link.
  if (!fs::is_directory(fs::symlink_status(full, ec))) {
    Fail(kWhat, path, "is not a folder", std::make_error_code(std::errc::not_a_directory));
  }
  // remove_all does not follow symbolic links, so it stays inside the folder.
  if (recursive) {
    fs::remove_all(full, ec);
  } else {
    // Fails on a folder that still has entries, which is what protects its contents when
    // `recursive` is false.
    fs::remove(full, ec);
  }
  if (ec) Fail(kWhat, path, "cannot be deleted", ec);
}

// Fills in the names even when nothing is there and leaves the other fields at their defaults, so
// a missing path is an answer and not an error.
FileSystemEntry DataFolder::Describe(const fs::path& full, std::string relative) const {
  FileSystemEntry entry;
  const fs::path name = full.filename();
  entry.name = name.string();
  entry.extension = name.extension().string();
  entry.path = std::move(relative);
  std::error_code ec;
  const fs::file_status status = fs::status(full, ec);
  entry.exists = !ec && fs::exists(status);
  if (!entry.exists) return entry;
  entry.isDirectory = fs::is_directory(status);
  if (!entry.isDirectory) {
    const auto size = fs::file_size(full, ec);
    // On failure file_size returns the largest unsigned value, which the cast would turn into -1.
    entry.length = ec ? 0 : static_cast<std::int64_t>(size);
  }
  const auto written = fs::last_write_time(full, ec);
  if (!ec) {
    // The file clock may count from another epoch than 1970, so its raw count cannot be used as
    // Unix seconds.
    const auto system = std::chrono::file_clock::to_sys(written);
    entry.lastWriteUnixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  }
  return entry;
}

FileSystemEntry DataFolder::Entry(std::string_view path) const {
  return Describe(Resolve(path, "FileSystemEntry"), std::string(path));
}

// Lists one level only, without entering subfolders. A missing folder or a path to a file throws
// when the iterator is opened.
std::vector<FileSystemEntry> DataFolder::List(std::string_view path, Kind kind, const char* what) const {
  const fs::path full = Resolve(path, what);
  std::error_code ec;
  fs::directory_iterator it(full, ec);
  if (ec) Fail(what, path, "cannot be listed", ec);
  std::vector<FileSystemEntry> entries;
  std::size_t seen = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) Fail(what, path, "cannot be listed", ec);
    // Counted before the kind filter, so GetFiles also throws on a folder with 10001 subfolders
    // and no files.
    if (++seen > kMaxListing) {
      throw std::runtime_error(std::string(what) + ": " + Quoted(path) + " holds more than " +
                               std::to_string(kMaxListing) + " entries");
    }
    const bool directory = it->is_directory(ec);
    if ((kind == Kind::Files && directory) || (kind == Kind::Directories && !directory)) continue;
    entries.push_back(Describe(it->path(), Joined(path, it->path().filename().string())));
  }
  // Directory order is unspecified, so sorting makes results repeatable. The order is by bytes,
  // with "B" before "a".
  std::sort(entries.begin(), entries.end(),
            [](const FileSystemEntry& a, const FileSystemEntry& b) { return a.path < b.path; });
  return entries;
}

std::vector<std::string> DataFolder::GetFiles(std::string_view path) const {
  return Paths(List(path, Kind::Files, "Directory.GetFiles"));
}

std::vector<std::string> DataFolder::GetDirectories(std::string_view path) const {
  return Paths(List(path, Kind::Directories, "Directory.GetDirectories"));
}

std::vector<FileSystemEntry> DataFolder::GetEntries(std::string_view path) const {
  return List(path, Kind::Both, "Directory.GetEntries");
}

bool DataFolder::FileExists(std::string_view path) const {
  std::error_code ec;
  return fs::is_regular_file(Resolve(path, "File.Exists"), ec);
}

std::vector<std::uint8_t> DataFolder::ReadAllBytes(std::string_view path) const {
  constexpr const char* kWhat = "File.ReadAllBytes";
  const fs::path full = Resolve(path, kWhat);
  std::error_code ec;
  const auto size = fs::file_size(full, ec);
  if (ec) Fail(kWhat, path, "cannot be read", ec);
  // Checked before the buffer is allocated, so a huge file cannot claim its size in memory. A file
  // of exactly the limit is still read.
  if (size > kMaxFileSize) {
    throw std::runtime_error(std::string(kWhat) + ": " + Quoted(path) + " is larger than " +
                             std::to_string(kMaxFileSize) + " bytes");
  }
  std::ifstream in(full, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // The read must deliver the full size measured above; if the file has shrunk since, it stops
  // short and this throws instead of returning trailing zeros.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    Fail(kWhat, path, "cannot be read", std::make_error_code(std::errc::io_error));
  }
  return bytes;
}

// Copies the bytes as they are: no decoding, no newline conversion, and NUL bytes are kept.
std::string DataFolder::ReadAllText(std::string_view path) const {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

void DataFolder::WriteBytes(std::string_view path, std::span<const std::uint8_t> bytes, bool append,
                            const char* what) const {
  const fs::path full = Resolve(path, what);
  std::error_code ec;
  const auto existing = append && fs::exists(full, ec) ? fs::file_size(full, ec) : 0;
  // The first test keeps the unsigned subtraction from wrapping. Appending 4 MiB to a 60 MiB file
  // lands exactly on the 64 MiB limit and passes; one byte more throws.
  if (bytes.size() > kMaxFileSize || existing > kMaxFileSize - bytes.size()) {
    throw std::runtime_error(std::string(what) + ": " + Quoted(path) + " would be larger than " +
                             std::to_string(kMaxFileSize) + " bytes");
  }
  if (fs::is_directory(full, ec)) Fail(what, path, "cannot be written", std::make_error_code(std::errc::is_a_directory));
  fs::create_directories(full.parent_path(), ec);
  if (ec) Fail(what, path, "cannot be written", ec);
  std::ofstream out(full, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show up only here and the stream must be tested
  // afterwards. A failed open also leaves the stream in a failed state and is caught by the same
  // test.
  out.close();
  if (!out) Fail(what, path, "cannot be written", std::make_error_code(std::errc::io_error));
}

void DataFolder::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) const {
  WriteBytes(path, bytes, false, "File.WriteAllBytes");
}

// Views the text as bytes without copying it; the binary stream then writes line ends unchanged.
void DataFolder::WriteAllText(std::string_view path, std::string_view text) const {
  WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, false, "File.WriteAllText");
}

// Creates the file and its parent folders when missing, like the replacing writes.
void DataFolder::AppendAllText(std::string_view path, std::string_view text) const {
  WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, true, "File.AppendAllText");
}

void DataFolder::DeleteFile(std::string_view path) const {
  constexpr const char* kWhat = "File.Delete";
  const fs::path full = Resolve(path, kWhat);
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are turned away first. A link to a
  // folder is not one here, and the link itself is removed.
  if (fs::is_directory(fs::symlink_status(full, ec))) {
    Fail(kWhat, path, "cannot be deleted", std::make_error_code(std::errc::is_a_directory));
  }
  fs::remove(full, ec);
  if (ec) Fail(kWhat, path, "cannot be deleted", ec);
}

// Both paths are resolved before anything is copied. Unlike the writes, this does not make the
// target's parent folders.
void DataFolder::CopyFile(std::string_view from, std::string_view to, bool overwrite) const {
  constexpr const char* kWhat = "File.Copy";
  const fs::path source = Resolve(from, kWhat);
  const fs::path target = Resolve(to, kWhat);
  std::error_code ec;
  const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  // A copy that did not take place without an error being set is turned into one, so the caller
  // does not take it for success.
  if (!fs::copy_file(source, target, options, ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
  if (ec) Fail(kWhat, from, "cannot be copied to " + Quoted(to), ec);
}

void DataFolder::Move(std::string_view from, std::string_view to) const {
  constexpr const char* kWhat = "File.Move";
  const fs::path source = Resolve(from, kWhat);
  const fs::path target = Resolve(to, kWhat);
  std::error_code ec;
  // On POSIX systems rename silently replaces an existing file, so the target is tested first. A
  // link at the target counts as existing.
  if (fs::exists(fs::symlink_status(target, ec))) {
    Fail(kWhat, from, "cannot be moved to " + Quoted(to), std::make_error_code(std::errc::file_exists));
  }
  fs::rename(source, target, ec);
  if (ec) Fail(kWhat, from, "cannot be moved to " + Quoted(to), ec);
}

}  // namespace coil::Stdlib
