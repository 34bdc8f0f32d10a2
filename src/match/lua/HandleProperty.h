#pragma once

#include "engine/Handle.h"

namespace coil::Lua {

// Accessors for a Handle<T> field, which scripts see as a T (nil once the
// object is destroyed).
template <class C, class T>
auto HandleGetter(Handle<T> C::*field) {
  return [field](const C& self) { return (self.*field).Get(); };
}
template <class C, class T>
auto HandleSetter(Handle<T> C::*field) {
  return [field](C& self, T* value) { self.*field = Handle<T>(value); };
}

}  // namespace coil::Lua
