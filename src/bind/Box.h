#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "bind/ClassInfo.h"
#include "bind/Context.h"
#include "bind/Lua.h"
#include "bind/ScriptError.h"

namespace coil::Script {

// How a handle userdata holds its object.
enum class Storage : std::uint8_t {
  Reference,  // owned by native code, no liveness check
  Tracked,    // owned by native code, resolved through the class's liveness hook
  Inline,     // owned by the userdata, stored right after the box
  Unique,     // owned by the userdata through a pointer it deletes
  Shared,     // co-owned by the userdata through a shared_ptr
  Released,   // its owned object has been destroyed
};

inline constexpr std::uint32_t kBoxMagic = 0xC0110B0Cu;

// The header of every userdata that stands for a native object.
struct Box {
  std::uint32_t magic = kBoxMagic;
  Storage storage = Storage::Reference;
  const ClassInfo* cls = nullptr;
  void* object = nullptr;      // as a pointer to `cls`; for Tracked only the last known address
  std::uint64_t handle = 0;    // Tracked: the stored handle
  void (*destroy)(Box&) = nullptr;
};

inline Box* ToBox(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) < sizeof(Box)) return nullptr;
  auto* box = static_cast<Box*>(lua_touserdata(L, index));
  return box->magic == kBoxMagic ? box : nullptr;
}

void* ResolveTracked(const Box& box);

// The live object as a pointer to box.cls, or null when it has been destroyed.
inline void* BoxObject(const Box& box) {
  return box.storage == Storage::Tracked ? ResolveTracked(box) : box.object;
}

// True for nil, for handles whose object has been destroyed and for owned
// objects already finalised.
bool IsNull(lua_State* L, int index);

// Whether two handles stand for the same native object (the same tracked
// handle, or the same address once cast to a common class).
bool SameObject(const Box& a, const Box& b);

// The object at `index` as a pointer to `cls`; raises a ScriptError naming the
// member for values of another type and for destroyed objects. nil gives null
// when `nullable`.
void* CheckObject(lua_State* L, int index, const ClassInfo& cls, const ArgRef& ref, bool nullable);
bool IsObjectOf(lua_State* L, int index, const ClassInfo& cls);

// The receiver of an instance member call.
[[noreturn]] void ThrowSelfError(lua_State* L, const Member& member);
[[noreturn]] void ThrowDestroyed(const ClassInfo& cls);

inline void* CheckSelf(lua_State* L, const Member& member) {
  Box* box = ToBox(L, 1);
  if (!box) ThrowSelfError(L, member);
  const ClassInfo* owner = member.owner;
  if (box->cls != owner && !IsKindOf(box->cls, owner)) ThrowSelfError(L, member);
  void* object = BoxObject(*box);
  if (!object) ThrowDestroyed(*box->cls);
  return box->cls == owner ? object : CastTo(object, box->cls, owner);
}

// Pushes a handle to an object owned by native code (the cached one when the
// object already has one); nil for null and for tracked objects without handle.
void PushReference(lua_State* L, const ClassInfo& cls, void* object);

// Where a userdata keeps an owned payload: right after the box, aligned.
inline void* PayloadAddress(Box& box, std::size_t align) {
  auto address = reinterpret_cast<std::uintptr_t>(&box) + sizeof(Box);
  return reinterpret_cast<void*>((address + align - 1) & ~(std::uintptr_t{align} - 1));
}

// Pushes a new userdata with room for a payload; box.object points at the payload.
Box& NewBox(lua_State* L, const ClassInfo& cls, Storage storage, std::size_t payload, std::size_t align);
void CacheIdentity(lua_State* L, void* object);
// Pushes the cached userdata of `object` when it is a kind of `cls` held as
// `storage`; false (nothing pushed) otherwise.
bool PushCached(lua_State* L, const ClassInfo& cls, void* object, Storage storage);

// Pushes a new userdata owning a T built from args.
template <class T, class... Args>
T* PushInline(lua_State* L, const ClassInfo& cls, Args&&... args) {
  Box& box = NewBox(L, cls, Storage::Inline, sizeof(T), alignof(T));
  T* object = new (box.object) T(std::forward<Args>(args)...);
  box.destroy = [](Box& b) { static_cast<T*>(b.object)->~T(); };
  if (cls.kind == ClassKind::Reference) CacheIdentity(L, object);
  return object;
}

template <class T>
void PushUnique(lua_State* L, const ClassInfo& cls, std::unique_ptr<T> owned) {
  if (!owned) {
    lua_pushnil(L);
    return;
  }
  Box& box = NewBox(L, cls, Storage::Unique, 0, 1);
  box.object = owned.release();
  box.destroy = [](Box& b) { delete static_cast<T*>(b.object); };
  CacheIdentity(L, box.object);
}

struct SharedPayload {
  std::shared_ptr<void> owner;
};

template <class T>
void PushShared(lua_State* L, const ClassInfo& cls, std::shared_ptr<T> shared) {
  if (!shared) {
    lua_pushnil(L);
    return;
  }
  if (PushCached(L, cls, shared.get(), Storage::Shared)) return;
  Box& box = NewBox(L, cls, Storage::Shared, sizeof(SharedPayload), alignof(SharedPayload));
  new (box.object) SharedPayload{shared};
  box.object = shared.get();
  box.destroy = [](Box& b) {
    static_cast<SharedPayload*>(PayloadAddress(b, alignof(SharedPayload)))->~SharedPayload();
  };
  CacheIdentity(L, box.object);
}

// The shared owner of a Shared box, or null.
std::shared_ptr<void> SharedOwner(const Box& box);

}  // namespace coil::Script
