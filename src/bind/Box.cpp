/*
 * Creates, finds and checks the userdata boxes through which scripts hold native objects.
 * PushReference and PushCached look an address up in the context's identity cache, so that one
 * object keeps one userdata, while NewBox allocates a box and sets its metatable. In the other
 * direction CheckObject turns an argument back into a pointer of the wanted class. A tracked box
 * is resolved by its handle, which is how a destroyed object comes out as null rather than as a
 * stale pointer.
 */
#include "bind/Box.h"

#include <string>

namespace coil::Script {

void* ResolveTracked(const Box& box) {
  const ClassInfo& cls = *box.cls;
  const ClassInfo& root = *cls.trackRoot;
  // The root class turns the handle into a pointer of the root type; the downFromRoot casts then
  // run in order to reach the box's own class.
  void* object = root.resolve(root, box.handle);
  if (!object) return nullptr;
  for (void* (*down)(void*) : cls.downFromRoot) object = down(object);
  return object;
}

bool IsNull(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return true;
  const Box* box = ToBox(L, index);
  // A value that is not a box is not null, so numbers and plain tables give false.
  return box && BoxObject(*box) == nullptr;
}

bool SameObject(const Box& a, const Box& b) {
  if (&a == &b) return true;
  // Comparing handles needs no live object: two boxes for the same destroyed object still compare
  // equal here, whereas below a null pointer on either side means different.
  if (a.storage == Storage::Tracked && b.storage == Storage::Tracked && a.cls->trackRoot == b.cls->trackRoot) {
    return a.handle == b.handle;
  }
  void* left = BoxObject(a);
  void* right = BoxObject(b);
  if (!left || !right) return false;
  // The more derived pointer is cast to the other class first, since a base subobject can lie at
  // another address than the whole object.
  if (IsKindOf(b.cls, a.cls)) return CastTo(right, b.cls, a.cls) == left;
  if (IsKindOf(a.cls, b.cls)) return CastTo(left, a.cls, b.cls) == right;
  return false;
}

bool IsObjectOf(lua_State* L, int index, const ClassInfo& cls) {
  const Box* box = ToBox(L, index);
  return box && IsKindOf(box->cls, &cls);
}

void* CheckObject(lua_State* L, int index, const ClassInfo& cls, const ArgRef& ref, bool nullable) {
  // `nullable` lets only nil or a missing argument through; a destroyed object still raises an
  // error below.
  if (nullable && lua_isnoneornil(L, index)) return nullptr;
  const Box* box = ToBox(L, index);
  if (!box || !IsKindOf(box->cls, &cls)) ThrowArgError(L, index, ref, cls.name);
  void* object = BoxObject(*box);
  if (!object) ThrowArgError(L, index, ref, "a live " + cls.name, "a destroyed " + box->cls->name);
  return CastTo(object, box->cls, &cls);
}

void ThrowSelfError(lua_State* L, const Member& member) {
  throw ScriptError(SiteName(member.site) + ": expected a " + member.owner->name + " as self, got " +
                    (lua_gettop(L) >= 1 ? TypeNameAt(L, 1) : std::string("no value")) + " (call it with ':')");
}

void ThrowDestroyed(const ClassInfo& cls) { throw ScriptError(cls.name + ": the object has been destroyed"); }

Box& NewBox(lua_State* L, const ClassInfo& cls, Storage storage, std::size_t payload, std::size_t align) {
  // An alignment above Box's own needs up to align - 1 bytes of padding: a 32-byte payload aligned
  // to 32 reserves 63 bytes after the Box. The payload is only reserved here, not constructed.
  std::size_t size = sizeof(Box) + payload + (payload && align > alignof(Box) ? align - 1 : 0);
  Box* box = new (lua_newuserdatauv(L, size, 0)) Box{};
  box->storage = storage;
  box->cls = &cls;
  if (payload) box->object = PayloadAddress(*box, align);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
  lua_setmetatable(L, -2);
  return *box;
}

// Expects the box on top of the stack and leaves it there; an earlier entry for the address is
// overwritten.
void CacheIdentity(lua_State* L, void* object) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, Context::Of(L).IdentityCache());
  lua_pushvalue(L, -2);
  lua_rawsetp(L, -2, object);
  lua_pop(L, 1);
}

// On success the cached userdata is left on the stack; on failure the stack is as it was.
bool PushCached(lua_State* L, const ClassInfo& cls, void* object, Storage storage) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, Context::Of(L).IdentityCache());
  if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA) {
    const Box* cached = ToBox(L, -1);
    if (cached && cached->storage == storage && cached->object == object && IsKindOf(cached->cls, &cls)) {
      lua_remove(L, -2);
      return true;
    }
  }
  lua_pop(L, 2);
  return false;
}

void PushReference(lua_State* L, const ClassInfo& cls, void* object) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  std::uint64_t handle = 0;
  if (cls.IsTracked()) {
    const ClassInfo& root = *cls.trackRoot;
    handle = root.handleOf(root, CastTo(object, &cls, &root));
    // A zero handle means there is no trackable object, and scripts get nil.
    if (handle == 0) {
      lua_pushnil(L);
      return;
    }
  }
  // One userdata per live object, so that handles compare equal and work as table keys.
  lua_rawgeti(L, LUA_REGISTRYINDEX, Context::Of(L).IdentityCache());
  if (lua_rawgetp(L, -1, object) == LUA_TUSERDATA) {
    Box* cached = ToBox(L, -1);
    // Memory can be reused, so an equal address is not enough: a tracked box must also carry the
    // current handle, or it belongs to an earlier object.
    bool sameObject = cached && cached->object == object &&
                      (cached->storage != Storage::Tracked || cached->handle == handle) &&
                      cached->storage != Storage::Released;
    if (sameObject && IsKindOf(cached->cls, &cls)) {
      lua_remove(L, -2);
      return;
    }
    // Inline, Shared and Unique boxes keep their class and metatable; for them a new box is made
    // below.
    if (sameObject && IsKindOf(&cls, cached->cls) && cached->storage != Storage::Inline &&
        cached->storage != Storage::Shared && cached->storage != Storage::Unique) {
      cached->cls = &cls;  // now known as its more derived class, at the same address
      lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
      lua_setmetatable(L, -2);
      lua_remove(L, -2);
      return;
    }
  }
  // Pops only the unsuitable entry. The cache table stays below the new box, which then replaces
  // that entry.
  lua_pop(L, 1);
  Box& box = NewBox(L, cls, cls.IsTracked() ? Storage::Tracked : Storage::Reference, 0, 1);
  box.object = object;
  box.handle = handle;
  lua_pushvalue(L, -1);
  lua_rawsetp(L, -3, object);
  lua_remove(L, -2);
}

std::shared_ptr<void> SharedOwner(const Box& box) {
  // Only Shared boxes hold a SharedPayload, so this test must come before the cast.
  if (box.storage != Storage::Shared) return nullptr;
  return static_cast<const SharedPayload*>(PayloadAddress(const_cast<Box&>(box), alignof(SharedPayload)))->owner;
}

}  // namespace coil::Script
