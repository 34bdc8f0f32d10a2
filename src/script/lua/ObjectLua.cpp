#include "bind/Bind.h"
#include "bind/ObjectMembers.h"
#include "script/lua/StdlibBindings.h"

namespace coil::Lua {
namespace {

// A script-facing class with static members only; its C++ type is a tag.
struct ObjectClass {};

}  // namespace

void BindObject(Script::Binder& b) {
  auto object = b.Class<ObjectClass>(
      Script::kObjectClassName,
      "The base object. Every native object, whatever its class, answers these members as methods too "
      "(obj:GetType(), obj:Equals(other), ...) unless its class has its own of the same name; "
      "Native.isKindOf(obj, Native.Std.Object) is true for each.");
  for (const Script::ObjectMember& member : Script::ObjectMembers()) {
    object.RawStatic(member.name, member.function, member.signature, member.summary);
  }
}

}  // namespace coil::Lua
