#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "res/ZipEntry.h"
#include "res/ZipWriter.h"

namespace coil {

// Packs files and folders into ZIP archives and unpacks archives into a
// folder, reporting every entry to an optional callback object that may skip
// it. Every entry is dated 2017-12-01 00:00:00 local time and deflated at
// level 6; files named *.meta, *.DS_Store or *.manifest are never packed.
// A password encrypts file entries with WinZip AES-256; extraction accepts
// that and the traditional PKWARE scheme.
//
// Failures answer false, call OnFinished(false) exactly once per call, and
// log a line prefixed with the class and operation, such as
// "[ZipUtility.UnzipFile]: ". Synchronous, on the caller's thread.
class ZipUtility {
public:
  class ZipCallback {
  public:
    virtual ~ZipCallback() = default;
    // False skips the entry (for a folder: everything under it).
    virtual bool OnPreZip(const ZipEntry& _entry);
    virtual void OnPostZip(const ZipEntry& _entry);
    virtual void OnFinished(bool _result);
  };

  class UnzipCallback {
  public:
    virtual ~UnzipCallback() = default;
    // False skips the entry.
    virtual bool OnPreUnzip(const ZipEntry& _entry);
    virtual void OnPostUnzip(const ZipEntry& _entry);
    virtual void OnFinished(bool _result);
  };

  // Callback objects whose slots the script host fills with script functions;
  // an unset slot does nothing (an unset pre-callback keeps the entry).
  class ZipLuaCallback : public ZipCallback {
  public:
    std::function<bool(const ZipEntry&)> OnPreZipCB;
    std::function<void(const ZipEntry&)> OnPostZipCB;
    std::function<void(bool)> OnFinishedCB;

    bool OnPreZip(const ZipEntry& _entry) override;
    void OnPostZip(const ZipEntry& _entry) override;
    void OnFinished(bool _result) override;
  };

  class UnzipLuaCallback : public UnzipCallback {
  public:
    std::function<bool(const ZipEntry&)> OnPreUnzipCB;
    std::function<void(const ZipEntry&)> OnPostUnzipCB;
    std::function<void(bool)> OnFinishedCB;

    bool OnPreUnzip(const ZipEntry& _entry) override;
    void OnPostUnzip(const ZipEntry& _entry) override;
    void OnFinished(bool _result) override;
  };

  // Writes a new archive of the given files and folders, replacing the
  // output file. On failure nothing is written and an existing output file
  // is left as it was.
  static bool Zip(const std::vector<std::string>& _fileOrDirectoryArray, const std::string& _outputPathName,
                  const std::string& _password, ZipCallback* _zipCallback = nullptr);
  static bool ZipByLua(const std::vector<std::string>& _fileOrDirectoryArray, const std::string& _outputPathName,
                       const std::string& _password, ZipLuaCallback* _zipCallback);

  // Adds a folder tree below _parentRelPath ("" for the top level).
  static bool ZipDirectory(const std::string& _path, const std::string& _parentRelPath, ZipWriter& _writer,
                           ZipCallback* _zipCallback);
  // Adds one file as _parentRelPath + "/" + its name.
  static bool ZipFile(const std::string& _filePathName, const std::string& _parentRelPath, ZipWriter& _writer,
                      ZipCallback* _zipCallback);

  // Extracts an archive into _outputPath (created when missing). Entries
  // whose names are absolute, or that would land outside _outputPath through
  // ".." steps or through a symbolic link already in it, are refused and fail
  // the call. Each file is written under a temporary name in its folder and
  // renamed over its target once complete: readers never see a file half
  // written, and an entry that fails leaves its target as it was and no
  // temporary file. Files extracted before a failure stay.
  static bool UnzipFile(const std::string& _filePathName, const std::string& _outputPath,
                        const std::string& _password, UnzipCallback* _unzipCallback = nullptr);
  static bool UnzipFile(std::span<const std::uint8_t> _fileBytes, const std::string& _outputPath,
                        const std::string& _password, UnzipCallback* _unzipCallback = nullptr);
  // Reads the stream to its end first: the ZIP directory sits at the end.
  static bool UnzipFile(std::istream* _inputStream, const std::string& _outputPath, const std::string& _password,
                        UnzipCallback* _unzipCallback = nullptr);
  static bool UnzipFileByLua(const std::string& _filePathName, const std::string& _outputPath,
                             const std::string& _password, UnzipLuaCallback* _unzipCallback);
  static bool UnzipFileByLua(std::span<const std::uint8_t> _fileBytes, const std::string& _outputPath,
                             const std::string& _password, UnzipLuaCallback* _unzipCallback);

  // The most bytes one UnzipFile call may write, over all its files;
  // kNoSizeLimit (the default) for no limit. An archive that would write
  // more stops at the entry that passes the limit, which fails the call.
  static constexpr std::uint64_t kNoSizeLimit = 0;
  static std::uint64_t MaxUnzipSize();
  static void SetMaxUnzipSize(std::uint64_t bytes);

  // 2017-12-01 00:00:00 in local time.
  static std::time_t EntryDate();

  // True for names ending with ".meta", ".DS_Store" or ".manifest".
  static bool IsSkippedName(std::string_view fileName);
};

}  // namespace coil
