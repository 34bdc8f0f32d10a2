#include <zip.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/EngineLog.h"
#include "res/PartFile.h"
#include "res/ZipHandles.h"
#include "res/ZipUtility.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

constexpr std::string_view kPrefix = "[ZipUtility.UnzipFile]: ";

std::uint64_t g_maxUnzipSize = ZipUtility::kNoSizeLimit;

// What one extraction may still write.
class SizeBudget {
public:
  explicit SizeBudget(std::uint64_t limit) : m_limit(limit) {}

  // False with a message when size more bytes, written for the entry
  // name, would pass the limit.
  bool Allows(std::uint64_t size, const std::string& name, std::string& error) const {
    if (m_limit == ZipUtility::kNoSizeLimit || size <= m_limit - m_used) return true;
    error = "\"" + name + "\" would take the extraction past its limit of " + std::to_string(m_limit) + " bytes";
    return false;
  }
  bool Take(std::uint64_t size, const std::string& name, std::string& error) {
    if (!Allows(size, name, error)) return false;
    m_used += size;
    return true;
  }

private:
  std::uint64_t m_limit;
  std::uint64_t m_used = 0;
};

// Logs, reports and returns false in one step. Callers return its result at once, which keeps
// OnFinished to a single call.
bool Fail(ZipUtility::UnzipCallback* callback, const std::string& error) {
  EngineLog::Error(std::string(kPrefix) + error);
  if (callback) callback->OnFinished(false);
  return false;
}

// Returns a copy, so callers can release the error object and still use the text.
std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

// True when path is root or lies below it; both must be normalised alike.
bool IsInside(const fs::path& root, const fs::path& path) {
  // Compares whole path steps, not characters. Against root "/out", "/out/a" gives "a" and is
  // inside, while "/output/a" gives "../output/a" and is not, though its text starts the same. An
  // empty result means no relative path exists.
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

// weakly_canonical leaves a dangling symbolic link as the last step
// unresolved, yet writing to it would create the file it points to.
fs::path FollowLinks(fs::path path, std::error_code& error) {
  // The limit of 40 stops links that point at each other. An error passed in skips the loop and
  // comes back unchanged.
  for (int hops = 0; hops < 40 && !error; ++hops) {
    std::error_code missing;
    // A target that does not exist yet is normal, so its status error goes to a separate variable
    // and the path is returned as final.
    if (!fs::is_symlink(fs::symlink_status(path, missing))) return path;
    const fs::path link = fs::read_symlink(path, error);
    // A relative link counts from the folder holding it: "/out/a" pointing to "b/c" leads to
    // "/out/b/c".
    path = fs::weakly_canonical(link.is_absolute() ? link : path.parent_path() / link, error);
  }
  if (!error) error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return path;
}

// Where an entry goes, or an error text when it would leave the output folder.
bool ResolveTarget(const fs::path& root, const std::string& name, fs::path& target, std::string& error) {
  // The name must not be empty, which Extract sees to. The slash has its own test because on
  // Windows "/x" has no drive and is not absolute. Joining an absolute name to root would drop the
  // root.
  if (name.front() == '/' || fs::path(name).is_absolute()) {
    error = "refused the entry \"" + name + "\": its name is an absolute path";
    return false;
  }
  // Folds ".." steps without looking at the disk: with root "/out", "a/../b" becomes "/out/b" and
  // passes, while "a/../../b" becomes "/b" and is refused.
  const fs::path lexical = (root / name).lexically_normal();
  if (!IsInside(root, lexical)) {
    error = "refused the entry \"" + name + "\": it would be written outside the output folder";
    return false;
  }
  std::error_code resolveError;
  // The text check above cannot see links. If "/out/l" links to "/data", the entry "l/x" passes
  // it, but resolves to "/data/x" here and fails the second check. The resolved path is the one
  // handed back for writing.
  target = FollowLinks(fs::weakly_canonical(lexical, resolveError), resolveError);
  if (resolveError) {
    error = "cannot resolve the target of \"" + name + "\": " + resolveError.message();
    return false;
  }
  if (!IsInside(root, target)) {
    error = "refused the entry \"" + name + "\": a symbolic link in the output folder leads outside it";
    return false;
  }
  return true;
}

bool WriteEntry(zip_t* archive, const zip_stat_t& stat, const fs::path& target, const std::string& name,
                SizeBudget& budget, std::string& error) {
  // The recorded size is checked first, so that an honest archive past the
  // limit writes nothing; the bytes that arrive are counted as well.
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && !budget.Allows(stat.size, name, error)) return false;
  if (!ZipEncryptionReadable(stat)) {
    error = "cannot read the entry \"" + name + "\": it is enciphered with a method that cannot be read";
    return false;
  }
  ZipEntryFile entry(zip_fopen_index(archive, stat.index, 0));
  if (!entry) {
    error = "cannot read the entry \"" + name + "\": " + zip_strerror(archive);
    return false;
  }
  PartFile output(target);
  if (!output.Create(error)) return false;
  char buffer[1024];
  for (;;) {
    const zip_int64_t count = zip_fread(entry.get(), buffer, sizeof buffer);
    if (count < 0) {
      error = "cannot read the entry \"" + name + "\": " + zip_file_strerror(entry.get());
      return false;
    }
    if (count == 0) break;
    if (!budget.Take(static_cast<std::uint64_t>(count), name, error) ||
        !output.Write(buffer, static_cast<std::size_t>(count), error)) {
      return false;
    }
  }
  return output.Commit(error);
}

// Extracts every entry of an open archive; reports OnFinished itself.
bool Extract(ZipArchive archive, const std::string& outputPath, const std::string& password,
             ZipUtility::UnzipCallback* callback) {
  SizeBudget budget(g_maxUnzipSize);
  if (!password.empty() && zip_set_default_password(archive.get(), password.c_str()) != 0) {
    return Fail(callback, std::string("cannot set the password: ") + zip_strerror(archive.get()));
  }
  std::error_code pathError;
  fs::create_directories(outputPath, pathError);
  if (pathError) return Fail(callback, "cannot create \"" + outputPath + "\": " + pathError.message());
  const fs::path root = fs::weakly_canonical(fs::absolute(outputPath), pathError);
  if (pathError) return Fail(callback, "cannot resolve \"" + outputPath + "\": " + pathError.message());

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
      return Fail(callback, std::string("cannot read the archive: ") + zip_strerror(archive.get()));
    }
    const std::string name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
    if (name.empty()) continue;
    const ZipEntry entry{name, (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0,
                         (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0,
                         (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0, name.back() == '/'};
    if (callback && !callback->OnPreUnzip(entry)) continue;

    fs::path target;
    std::string error;
    if (!ResolveTarget(root, name, target, error)) return Fail(callback, error);
    if (entry.IsDirectory) {
      fs::create_directories(target, pathError);
      if (pathError) return Fail(callback, "cannot create \"" + target.string() + "\": " + pathError.message());
      continue;
    }
    if (!WriteEntry(archive.get(), stat, target, name, budget, error)) return Fail(callback, error);
    if (callback) callback->OnPostUnzip(entry);
  }
  if (callback) callback->OnFinished(true);
  return true;
}

bool ExtractBuffer(const void* data, std::size_t size, const std::string& outputPath, const std::string& password,
                   ZipUtility::UnzipCallback* callback) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  if (!source) {
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    return Fail(callback, "cannot read the archive: " + text);
  }
  ZipArchive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive) {
    zip_source_free(source);
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    return Fail(callback, "cannot open the archive: " + text);
  }
  zip_error_fini(&error);
  return Extract(std::move(archive), outputPath, password, callback);
}

}  // namespace

std::uint64_t ZipUtility::MaxUnzipSize() { return g_maxUnzipSize; }

void ZipUtility::SetMaxUnzipSize(std::uint64_t bytes) { g_maxUnzipSize = bytes; }

bool ZipUtility::UnzipFile(const std::string& _filePathName, const std::string& _outputPath,
                           const std::string& _password, UnzipCallback* _unzipCallback) {
  if (_filePathName.empty() || _outputPath.empty()) {
    return Fail(_unzipCallback, "the archive path or the output path is empty");
  }
  int code = 0;
  ZipArchive archive(zip_open(_filePathName.c_str(), ZIP_RDONLY, &code));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    return Fail(_unzipCallback, "cannot open \"" + _filePathName + "\": " + text);
  }
  return Extract(std::move(archive), _outputPath, _password, _unzipCallback);
}

bool ZipUtility::UnzipFile(std::span<const std::uint8_t> _fileBytes, const std::string& _outputPath,
                           const std::string& _password, UnzipCallback* _unzipCallback) {
  if (_fileBytes.empty() || _outputPath.empty()) {
    return Fail(_unzipCallback, "the archive bytes or the output path are empty");
  }
  return ExtractBuffer(_fileBytes.data(), _fileBytes.size(), _outputPath, _password, _unzipCallback);
}

bool ZipUtility::UnzipFile(std::istream* _inputStream, const std::string& _outputPath, const std::string& _password,
                           UnzipCallback* _unzipCallback) {
  if (!_inputStream || _outputPath.empty()) return Fail(_unzipCallback, "the stream or the output path is absent");
  // Stream buffer iterators copy the bytes as they are, whitespace included. The string is a local
  // that outlives the extraction below.
  const std::string bytes{std::istreambuf_iterator<char>(*_inputStream), std::istreambuf_iterator<char>()};
  if (_inputStream->bad()) return Fail(_unzipCallback, "cannot read the stream");
  return ExtractBuffer(bytes.data(), bytes.size(), _outputPath, _password, _unzipCallback);
}

bool ZipUtility::UnzipFileByLua(const std::string& _filePathName, const std::string& _outputPath,
                                const std::string& _password, UnzipLuaCallback* _unzipCallback) {
  // The script callback is passed as its base class, and the virtual calls lead back to its slots.
  return UnzipFile(_filePathName, _outputPath, _password, _unzipCallback);
}

bool ZipUtility::UnzipFileByLua(std::span<const std::uint8_t> _fileBytes, const std::string& _outputPath,
                                const std::string& _password, UnzipLuaCallback* _unzipCallback) {
  return UnzipFile(_fileBytes, _outputPath, _password, _unzipCallback);
}

}  // namespace coil
