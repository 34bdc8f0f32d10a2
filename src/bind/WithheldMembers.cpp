/*
 * Holds the table of members kept from scripts and the lookup against it. RefuseWithheld passes a
 * class, a member and a parameter list to FindWithheld, which searches the table that
 * WithheldMembers exposes; a match throws with the row's reason, and no match returns without
 * effect. The table is constexpr and its views point at string literals, so spans and entry
 * pointers into it stay valid for the whole run.
 */
#include "bind/WithheldMembers.h"

#include <array>
#include <stdexcept>

namespace coil::Script {
namespace {

// Reasons are appended after "is withheld from scripts: ", so they start in lower case and end
// without a full stop.
constexpr std::string_view kCompressed =
    "a block-compressed format: textures hold RGBA8 pixels in memory and no renderer back end decodes it";
constexpr std::string_view kEditorRebuild =
    "an editor hook that rebuilds the mesh when an inspector changes a property; there is no editor, and the "
    "layout pass rebuilds meshes itself";

constexpr std::string_view kAccessControl =
    "reads or changes the operating system's access-control list of a file or folder; scripts reach only the "
    "game's data folder, whose rights the game does not manage";

constexpr std::string_view kZipWriter =
    "adds to an archive being written through the ZIP library's writer, which scripts cannot make; Zip and "
    "ZipByLua write whole archives";

// The array's size is deduced from its rows, so adding a row needs no count to be changed. Class
// names are compared exactly and no base class is consulted, so the row for UI.Graphic does not
// cover UI.Text. Every row here leaves its parameters empty and so covers all overloads.
constexpr std::array kWithheld{
    WithheldMember{"TextureFormat", "ETC2_RGBA8", {}, kCompressed},
    WithheldMember{"TextureFormat", "ASTC_4x4", {}, kCompressed},
    WithheldMember{"WebRequest", "movie", {},
                   "a movie decoded from the download: there is no movie decoder, so it could only ever be empty"},
    WithheldMember{"Texture", "alphaIsTransparency", {},
                   "an import setting that only an editor reads; textures are used as they were loaded"},
    WithheldMember{"UI.Graphic", "OnRebuildRequested", {}, kEditorRebuild},
    WithheldMember{"UI.Text", "OnRebuildRequested", {}, kEditorRebuild},
    WithheldMember{"Component", "runInEditMode", {},
                   "runs a component inside an editor's edit mode; there is no editor, and a script setting it "
                   "would believe it had an effect"},
    WithheldMember{"Input", "GetJoystickNames", {},
                   "lists attached game controllers, which the input layer does not read; the touch joystick is "
                   "the game's stick"},
    // Access control of the standard library's files and folders.
    WithheldMember{"Std.File", "GetAccessControl", {}, kAccessControl},
    WithheldMember{"Std.File", "SetAccessControl", {}, kAccessControl},
    WithheldMember{"Std.Directory", "GetAccessControl", {}, kAccessControl},
    WithheldMember{"Std.Directory", "SetAccessControl", {}, kAccessControl},
    WithheldMember{"Std.FileSystemEntry", "GetAccessControl", {}, kAccessControl},
    WithheldMember{"Std.FileSystemEntry", "SetAccessControl", {}, kAccessControl},
    // Members of the program's own classes that take or give objects scripts cannot hold, or that belong to
    // another thread.
    WithheldMember{"ZipUtility", "ZipDirectory", {}, kZipWriter},
    WithheldMember{"ZipUtility", "ZipFile", {}, kZipWriter},
    WithheldMember{"ResManager", "DoUnloadUnusedAssets", {},
                   "answers the unload task unstarted, and scripts cannot start or hold an engine task; "
                   "UnloadUnusedAssets starts the same task"},
    WithheldMember{"Zephly.Tcp.TcpConnection", "SocketReceiveHandler", {},
                   "the receive path of the I/O thread, run under the socket's receive-buffer lock; called from a "
                   "script it would unpack bytes on the main thread while the I/O thread does"},
    WithheldMember{"NetManagerCS", "ProcessMessage", {},
                   "called by the protocol client with its message record for each message received; scripts "
                   "cannot make such a record and get every message through RegProcessMessage"},
};

}  // namespace

std::span<const WithheldMember> WithheldMembers() { return kWithheld; }

// Scans in order and returns the first match as a pointer into the caller's list, so the result
// lives no longer than that storage.
const WithheldMember* FindWithheld(std::span<const WithheldMember> list, std::string_view className,
                                   std::string_view member, std::string_view parameters) {
  for (const WithheldMember& entry : list) {
    if (entry.className != className || entry.member != member) continue;
    // An entry for "(string)" matches only that exact text, spacing included, and not a query with
    // {}; an entry with empty parameters matches both.
    if (entry.parameters.empty() || entry.parameters == parameters) return &entry;
  }
  return nullptr;
}

// ZipUtility and ZipFile give "Native.ZipUtility.ZipFile is withheld from scripts: " and the
// reason. Pass className without the "Native." prefix, or no row matches.
void RefuseWithheld(const std::string& className, const std::string& member, std::string_view parameters) {
  if (const WithheldMember* entry = FindWithheld(WithheldMembers(), className, member, parameters)) {
    std::string overload = entry->parameters.empty() ? std::string() : " " + std::string(entry->parameters);
    throw std::logic_error("Native." + className + "." + member + overload +
                           " is withheld from scripts: " + std::string(entry->reason));
  }
}

}  // namespace coil::Script
