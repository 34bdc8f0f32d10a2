#include "res/ZipUtility.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/EngineLog.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

void LogError(std::string_view prefix, const std::string& text) { EngineLog::Error(std::string(prefix) + text); }

// The last name of a path, also for "dir/" and ".".
std::string LastName(const std::string& path) {
  // Normalising turns "/work/ui/" into a path with an empty last name, so its parent "/work/ui"
  // supplies "ui". For "." in /work the absolute path becomes "/work/", which gives "work".
  std::error_code ignored;
  fs::path normal = fs::absolute(path, ignored).lexically_normal();
  if (normal.filename().empty()) normal = normal.parent_path();
  return normal.filename().string();
}

// Passes the result through, so each exit of Zip can report and return in one statement. The
// helpers below do not use it, which keeps OnFinished to one call per Zip.
bool Finished(ZipUtility::ZipCallback* callback, bool result) {
  if (callback) callback->OnFinished(result);
  return result;
}

}  // namespace

// The defaults accept everything and do nothing, so a subclass overrides only the events it needs.
bool ZipUtility::ZipCallback::OnPreZip(const ZipEntry&) { return true; }
void ZipUtility::ZipCallback::OnPostZip(const ZipEntry&) {}
void ZipUtility::ZipCallback::OnFinished(bool) {}

bool ZipUtility::UnzipCallback::OnPreUnzip(const ZipEntry&) { return true; }
void ZipUtility::UnzipCallback::OnPostUnzip(const ZipEntry&) {}
void ZipUtility::UnzipCallback::OnFinished(bool) {}

// Calling an empty std::function throws, so each slot is tested first; an unset one behaves like
// the base class.
bool ZipUtility::ZipLuaCallback::OnPreZip(const ZipEntry& _entry) { return OnPreZipCB ? OnPreZipCB(_entry) : true; }
void ZipUtility::ZipLuaCallback::OnPostZip(const ZipEntry& _entry) {
  if (OnPostZipCB) OnPostZipCB(_entry);
}
void ZipUtility::ZipLuaCallback::OnFinished(bool _result) {
  if (OnFinishedCB) OnFinishedCB(_result);
}

bool ZipUtility::UnzipLuaCallback::OnPreUnzip(const ZipEntry& _entry) {
  return OnPreUnzipCB ? OnPreUnzipCB(_entry) : true;
}
void ZipUtility::UnzipLuaCallback::OnPostUnzip(const ZipEntry& _entry) {
  if (OnPostUnzipCB) OnPostUnzipCB(_entry);
}
void ZipUtility::UnzipLuaCallback::OnFinished(bool _result) {
  if (OnFinishedCB) OnFinishedCB(_result);
}

// tm counts years from 1900 and months from 0, so 117 and 11 mean December 2017. The -1 lets
// mktime work out daylight saving. The returned value depends on the local time zone, but ZIP's
// basic timestamp is local time too, so the stored date does not.
std::time_t ZipUtility::EntryDate() {
  std::tm date{};
  date.tm_year = 2017 - 1900;
  date.tm_mon = 11;
  date.tm_mday = 1;
  date.tm_isdst = -1;
  return std::mktime(&date);
}

// Tests endings only and respects case: "a.meta" and a file called just ".meta" are skipped,
// "a.META" is not. The callers apply it to files, so a folder named "x.meta" is still packed.
bool ZipUtility::IsSkippedName(std::string_view fileName) {
  return fileName.ends_with(".meta") || fileName.ends_with(".DS_Store") || fileName.ends_with(".manifest");
}

bool ZipUtility::Zip(const std::vector<std::string>& _fileOrDirectoryArray, const std::string& _outputPathName,
                     const std::string& _password, ZipCallback* _zipCallback) {
  if (_outputPathName.empty()) {
    LogError("[ZipUtility.Zip]: ", "the output path is empty");
    return Finished(_zipCallback, false);
  }
  // One writer serves the whole call, and all inputs share its output path, password and date.
  ZipWriter writer(_outputPathName, _password, EntryDate());
  std::string error;
  if (!writer.Open(error)) {
    LogError("[ZipUtility.Zip]: ", error);
    return Finished(_zipCallback, false);
  }
  for (const auto& path : _fileOrDirectoryArray) {
    std::error_code ignored;
    const auto status = fs::status(path, ignored);
    bool added = false;
    if (fs::is_directory(status)) {
      added = ZipDirectory(path, "", writer, _zipCallback);
    } else if (!fs::exists(status)) {
      LogError("[ZipUtility.Zip]: ", "\"" + path + "\" does not exist");
    } else if (IsSkippedName(LastName(path))) {
      // A skipped name given directly fails the call, whereas the same file met inside a folder is
      // silently passed over.
      LogError("[ZipUtility.Zip]: ", "\"" + path + "\" is a .meta, .DS_Store or .manifest file, which is never archived");
    } else {
      added = ZipFile(path, "", writer, _zipCallback);
    }
    if (!added) return Finished(_zipCallback, false);
  }
  // Success is reported only after the writer has closed without an error.
  if (!writer.Close(error)) {
    LogError("[ZipUtility.Zip]: ", error);
    return Finished(_zipCallback, false);
  }
  return Finished(_zipCallback, true);
}

bool ZipUtility::ZipByLua(const std::vector<std::string>& _fileOrDirectoryArray, const std::string& _outputPathName,
                          const std::string& _password, ZipLuaCallback* _zipCallback) {
  return Zip(_fileOrDirectoryArray, _outputPathName, _password, _zipCallback);
}

bool ZipUtility::ZipDirectory(const std::string& _path, const std::string& _parentRelPath, ZipWriter& _writer,
                              ZipCallback* _zipCallback) {
  const std::string folderName = LastName(_path);
  // At the top level "/work/ui" becomes "ui"; its subfolder "icons" then becomes "ui/icons". The
  // trailing slash added below is how ZIP marks a folder entry.
  const std::string archivePath = _parentRelPath.empty() ? folderName : _parentRelPath + "/" + folderName;
  const ZipEntry entry{archivePath + "/", EntryDate(), 0, 0, true};
  // Returning before the folder is listed leaves out the whole tree below it, and true lets the
  // parent carry on.
  if (_zipCallback && !_zipCallback->OnPreZip(entry)) return true;

  std::string error;
  if (!_writer.AddDirectory(entry.Name, error)) {
    LogError("[ZipUtility.ZipDirectory]: ", error);
    return false;
  }
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  std::error_code listError;
  // The error_code forms keep listing failures from throwing. A failed step ends the loop, and the
  // check after it tells that apart from a normal end.
  for (fs::directory_iterator it(_path, listError), end; !listError && it != end; it.increment(listError)) {
    std::error_code ignored;
    const auto status = it->status(ignored);
    if (fs::is_directory(status)) {
      folders.push_back(it->path());
    } else if (fs::is_regular_file(status) && !IsSkippedName(it->path().filename().string())) {
      files.push_back(it->path());
    }
  }
  if (listError) {
    LogError("[ZipUtility.ZipDirectory]: ", "cannot list \"" + _path + "\": " + listError.message());
    return false;
  }
  // Sorted, so that the same tree always yields the same archive.
  std::sort(files.begin(), files.end());
  // Files go in before subfolders, and the folder's own OnPostZip comes after everything below it.
  std::sort(folders.begin(), folders.end());
  for (const auto& file : files) ZipFile(file.string(), archivePath, _writer, _zipCallback);
  for (const auto& folder : folders) {
    if (!ZipDirectory(folder.string(), archivePath, _writer, _zipCallback)) return false;
  }
  if (_zipCallback) _zipCallback->OnPostZip(entry);
  return true;
}

bool ZipUtility::ZipFile(const std::string& _filePathName, const std::string& _parentRelPath, ZipWriter& _writer,
                         ZipCallback* _zipCallback) {
  std::error_code sizeError;
  const auto size = fs::file_size(_filePathName, sizeError);
  // A file given at the top level has no parent: a name with a leading slash
  // would be an absolute path, which archive readers (Coil's own) refuse.
  const std::string name = LastName(_filePathName);
  ZipEntry entry{_parentRelPath.empty() ? name : _parentRelPath + "/" + name, EntryDate(), sizeError ? 0 : size, 0, false};
  if (_zipCallback && !_zipCallback->OnPreZip(entry)) return true;

  std::string error;
  if (sizeError) {
    error = "cannot read \"" + _filePathName + "\": " + sizeError.message();
  } else if (std::ifstream probe(_filePathName, std::ios::binary); !probe) {
    error = "cannot open \"" + _filePathName + "\": " + std::strerror(errno);
  } else {
    _writer.AddFile(entry.Name, _filePathName, error);
  }
  if (!error.empty()) {
    LogError("[ZipUtility.ZipFile]: ", error);
    return false;
  }
  if (_zipCallback) _zipCallback->OnPostZip(entry);
  return true;
}

}  // namespace coil
