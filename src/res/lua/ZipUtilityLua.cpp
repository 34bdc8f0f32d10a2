#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bind/Bind.h"
#include "res/ZipEntry.h"
#include "res/ZipUtility.h"
#include "res/lua/ResBindings.h"

namespace coil::Lua {
namespace {

using Paths = std::vector<std::string>;

// Scripts pass an archive held in memory and an archive's path both as Lua
// strings. Every archive starts with a ZIP signature ("PK" followed by 3 4
// for a local entry, 5 6 for an empty archive), which no path does.
bool IsArchiveBytes(std::string_view source) {
  // The size test comes first because the four reads after it need that many bytes. A path such as
  // "PKG.zip" passes the first two letters and fails on the third, so it stays a path.
  return source.size() >= 4 && source[0] == 'P' && source[1] == 'K' &&
         ((source[2] == '\x03' && source[3] == '\x04') || (source[2] == '\x05' && source[3] == '\x06'));
}

// Borrows the memory of source without copying it, so the span is valid just as long as that
// string is.
std::span<const std::uint8_t> Bytes(std::string_view source) {
  return {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()};
}

// Passwords may be omitted (nil): no password.
using Password = std::optional<std::string>;

// Picks the ZipUtility::UnzipFile overload from the content of source: a byte span for an archive
// in memory, a std::string for a path. The callback pointer is handed on as it came.
bool Unzip(std::string_view source, const std::string& outputPath, const Password& password,
           ZipUtility::UnzipCallback* callback) {
  // The conditional yields a temporary in both cases, and binding it to a const reference keeps it
  // alive until the function returns, past both calls below.
  const std::string& secret = password ? *password : std::string();
  if (IsArchiveBytes(source)) return ZipUtility::UnzipFile(Bytes(source), outputPath, secret, callback);
  // The explicit std::string is needed because a string_view does not convert to one implicitly;
  // its type also selects the path overload.
  return ZipUtility::UnzipFile(std::string(source), outputPath, secret, callback);
}

bool Zip(const Paths& paths, const std::string& outputPath, const Password& password,
         ZipUtility::ZipCallback* callback) {
  // A nil password reaches ZipUtility as an empty string.
  return ZipUtility::Zip(paths, outputPath, password.value_or(std::string()), callback);
}

void BindZipCallbacks(Script::Binder& b) {
  using ZipBase = ZipUtility::ZipCallback;
  using UnzipBase = ZipUtility::UnzipCallback;
  using ZipLua = ZipUtility::ZipLuaCallback;
  using UnzipLua = ZipUtility::UnzipLuaCallback;

  b.Class<ZipBase>("ZipUtility.ZipCallback", "Told about every entry Zip writes; may skip entries.")
      .Method("OnPreZip", &ZipBase::OnPreZip, "Whether to write the entry (false skips a folder with its content).",
              Script::Params{"entry"})
      .Method("OnPostZip", &ZipBase::OnPostZip, "Called after an entry has been written.", Script::Params{"entry"})
      .Method("OnFinished", &ZipBase::OnFinished, "Called once at the end with Zip's result.",
              Script::Params{"result"});
  b.Class<UnzipBase>("ZipUtility.UnzipCallback", "Told about every entry UnzipFile extracts; may skip entries.")
      .Method("OnPreUnzip", &UnzipBase::OnPreUnzip, "Whether to extract the entry.", Script::Params{"entry"})
      .Method("OnPostUnzip", &UnzipBase::OnPostUnzip, "Called after a file entry has been written.",
              Script::Params{"entry"})
      .Method("OnFinished", &UnzipBase::OnFinished, "Called once at the end with UnzipFile's result.",
              Script::Params{"result"});

  b.Class<ZipLua>("ZipUtility.ZipLuaCallback",
                  "A ZipCallback whose slots are script functions; unset slots do nothing.")
      .Base<ZipBase>()
      .Constructor<>("A callback object with empty slots.")
      .Field("OnPreZipCB", &ZipLua::OnPreZipCB, "function(entry) -> boolean; unset keeps every entry.")
      .Field("OnPostZipCB", &ZipLua::OnPostZipCB, "function(entry), after an entry has been written.")
      .Field("OnFinishedCB", &ZipLua::OnFinishedCB, "function(result), once at the end.");
  b.Class<UnzipLua>("ZipUtility.UnzipLuaCallback",
                    "An UnzipCallback whose slots are script functions; unset slots do nothing.")
      .Base<UnzipBase>()
      .Constructor<>("A callback object with empty slots.")
      .Field("OnPreUnzipCB", &UnzipLua::OnPreUnzipCB, "function(entry) -> boolean; unset extracts every entry.")
      .Field("OnPostUnzipCB", &UnzipLua::OnPostUnzipCB, "function(entry), after a file entry has been written.")
      .Field("OnFinishedCB", &UnzipLua::OnFinishedCB, "function(result), once at the end.");
}

}  // namespace

void BindZipUtility(Script::Binder& b) {
  b.Value<ZipEntry>("ZipEntry", "One archive entry as the ZIP callbacks see it.")
      .Field("Name", &ZipEntry::Name, "The entry's name in the archive (folders end with \"/\").")
      .Field("DateTime", &ZipEntry::DateTime, "Its date, in seconds since 1970.")
      .Field("Size", &ZipEntry::Size, "Uncompressed size in bytes.")
      .Field("CompressedSize", &ZipEntry::CompressedSize, "Compressed size in bytes.")
      .Field("IsDirectory", &ZipEntry::IsDirectory, "Whether the entry is a folder.")
      .Property("IsFile", &ZipEntry::IsFile, "Whether the entry is a file.");

  b.Class<ZipUtility>("ZipUtility",
                      "Packs files and folders into ZIP archives and unpacks archives into a folder. Failures answer "
                      "false, call OnFinished(false) once and log a line naming the operation.")
      .Static("Zip", &Zip, "Writes a new archive of the files and folders (password and callback optional).",
              Script::Params{"fileOrDirectoryArray", "outputPathName", "password", "zipCallback"})
      .Static(
          "ZipByLua",
          [](const Paths& paths, const std::string& outputPath, const Password& password,
             ZipUtility::ZipLuaCallback* callback) { return Zip(paths, outputPath, password, callback); },
          "Zip with a ZipLuaCallback.", Script::Params{"paths", "outputPath", "password", "callback"})
      .Static(
          "UnzipFile", &Unzip,
          "Extracts an archive, given as its path or as its bytes, into outputPath (password and callback optional).",
          Script::Params{"source", "outputPath", "password", "callback"})
      .Static(
          "UnzipFileByLua",
          [](std::string_view source, const std::string& outputPath, const Password& password,
             ZipUtility::UnzipLuaCallback* callback) { return Unzip(source, outputPath, password, callback); },
          "UnzipFile with an UnzipLuaCallback.", Script::Params{"source", "outputPath", "password", "callback"})
      .Static("IsSkippedName", &ZipUtility::IsSkippedName,
              "Whether a file name ends with .meta, .DS_Store or .manifest, which Zip never packs.",
              Script::Params{"fileName"});
  BindZipCallbacks(b);
}

}  // namespace coil::Lua
