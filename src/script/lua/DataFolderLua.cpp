#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/DataFolder.h"
#include "script/stdlib/DateTime.h"

namespace coil::Lua {
namespace {

using Stdlib::DataFolder;
using Stdlib::FileSystemEntry;

// Script-facing classes with static members only; their C++ types are tags.
struct DirectoryClass {};
struct FileClass {};

// Every call resolves the folder anew, so that a changed data path applies at once.
DataFolder Folder() { return DataFolder::Persistent(); }

}  // namespace

void BindDataFolder(Script::Binder& b) {
  b.Value<FileSystemEntry>("Std.FileSystemEntry", "What a listing or a look-up tells about a file or folder.")
      .Constructor([](std::string_view path) { return Folder().Entry(path); },
                   "Looks the path up in the persistent data folder.", Script::Params{"path"})
      .Property(
          "Name", [](const FileSystemEntry& e) { return e.name; }, "The last part of the path.")
      .Property(
          "Extension", [](const FileSystemEntry& e) { return e.extension; }, "\".json\"; empty when none.")
      .Property(
          "Path", [](const FileSystemEntry& e) { return e.path; }, "The path inside the data folder.")
      .Property(
          "Exists", [](const FileSystemEntry& e) { return e.exists; }, "Whether anything was there.")
      .Property(
          "IsDirectory", [](const FileSystemEntry& e) { return e.isDirectory; }, "Whether it is a folder.")
      .Property(
          "Length", [](const FileSystemEntry& e) { return e.length; }, "Bytes of a file; 0 for a folder.")
      .Property(
          "LastWriteTimeUtc",
          [](const FileSystemEntry& e) { return Stdlib::DateTime::FromUnixSeconds(e.lastWriteUnixSeconds); },
          "When it was last written (DateTime, UTC).");
  b.Class<DirectoryClass>("Std.Directory",
                          "Folders inside the persistent data folder, named by relative paths; a path that is "
                          "absolute, holds '..' or leads out through a symbolic link is refused.")
      .Static(
          "Exists", [](std::string_view path) { return Folder().DirectoryExists(path); }, "Whether the folder exists.",
          Script::Params{"path"})
      .Static(
          "CreateDirectory", [](std::string_view path) { Folder().CreateDirectory(path); },
          "Makes the folder and its missing parents.", Script::Params{"path"})
      .Static(
          "Delete", [](std::string_view path, bool recursive) { Folder().DeleteDirectory(path, recursive); },
          "Deletes the folder; one that is not empty only with true.", Script::Params{"path", "recursive"})
      .Static(
          "Delete", [](std::string_view path) { Folder().DeleteDirectory(path, false); },
          "Deletes an empty folder.", Script::Params{"path"})
      .Static(
          "GetFiles", [](std::string_view path) { return Folder().GetFiles(path); },
          "Paths of the files in the folder, sorted.", Script::Params{"path"})
      .Static(
          "GetDirectories", [](std::string_view path) { return Folder().GetDirectories(path); },
          "Paths of the folders in the folder, sorted.", Script::Params{"path"})
      .Static(
          "GetEntries", [](std::string_view path) { return Folder().GetEntries(path); },
          "Everything in the folder, as FileSystemEntry records sorted by path.", Script::Params{"path"})
      .Static(
          "Move", [](std::string_view from, std::string_view to) { Folder().Move(from, to); },
          "Moves or renames a folder; the target must not exist.", Script::Params{"from", "to"});
  b.Class<FileClass>("Std.File", "Files inside the persistent data folder, under the rules of Std.Directory; "
                                 "reads and writes up to 64 MiB.")
      .Static(
          "Exists", [](std::string_view path) { return Folder().FileExists(path); }, "Whether the file exists.",
          Script::Params{"path"})
      .Static(
          "ReadAllText", [](std::string_view path) { return Folder().ReadAllText(path); }, "The file's text.",
          Script::Params{"path"})
      .Static(
          "ReadAllBytes", [](std::string_view path) { return Folder().ReadAllBytes(path); }, "The file's bytes.",
          Script::Params{"path"})
      .Static(
          "WriteAllText", [](std::string_view path, std::string_view text) { Folder().WriteAllText(path, text); },
          "Replaces the file with the text, making its folders.", Script::Params{"path", "text"})
      .Static(
          "WriteAllBytes",
          [](std::string_view path, std::span<const std::uint8_t> bytes) { Folder().WriteAllBytes(path, bytes); },
          "Replaces the file with the bytes, making its folders.", Script::Params{"path", "bytes"})
      .Static(
          "AppendAllText", [](std::string_view path, std::string_view text) { Folder().AppendAllText(path, text); },
          "Adds the text at the file's end, making the file if needed.", Script::Params{"path", "text"})
      .Static(
          "Delete", [](std::string_view path) { Folder().DeleteFile(path); },
          "Deletes the file; none there is no error.",
          Script::Params{"path"})
      .Static(
          "Copy",
          [](std::string_view from, std::string_view to, bool overwrite) { Folder().CopyFile(from, to, overwrite); },
          "Copies a file; an existing target only with true.", Script::Params{"from", "to", "overwrite"})
      .Static(
          "Copy", [](std::string_view from, std::string_view to) { Folder().CopyFile(from, to, false); },
          "Copies a file to a target that does not exist.", Script::Params{"from", "to"})
      .Static(
          "Move", [](std::string_view from, std::string_view to) { Folder().Move(from, to); },
          "Moves or renames a file; the target must not exist.", Script::Params{"from", "to"});
}

}  // namespace coil::Lua
