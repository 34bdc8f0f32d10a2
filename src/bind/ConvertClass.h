#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "bind/Box.h"
#include "bind/Context.h"
#include "bind/Convert.h"

namespace coil::Script {

// An argument that refers to a bound object; binds to T& and copies into T.
template <class T>
struct ObjectRef {
  T* object;
  operator T&() const { return *object; }
};

// Pushes a handle to a native-owned object, under its most derived bound class
// when T is polymorphic. Objects of value classes are copied instead.
template <class T>
void PushObject(lua_State* L, T* object) {
  using Plain = std::remove_const_t<T>;
  if (!object) {
    lua_pushnil(L);
    return;
  }
  ClassInfo& cls = RequireClass<Plain>(L);
  if (cls.kind == ClassKind::Value) {
    if constexpr (std::is_copy_constructible_v<Plain>) {
      PushInline<Plain>(L, cls, *object);
      return;
    } else {
      throw std::runtime_error(cls.name + " has no copy constructor to cross as a value");
    }
  }
  void* address = const_cast<Plain*>(object);
  if constexpr (std::is_polymorphic_v<Plain>) {
    const std::type_info& dynamic = typeid(*object);
    if (dynamic != typeid(Plain)) {
      if (ClassInfo* derived = Context::Of(L).FindDynamic(dynamic)) {
        PushReference(L, *derived, const_cast<void*>(dynamic_cast<const void*>(object)));
        return;
      }
    }
  }
  PushReference(L, cls, address);
}

// Bound classes by value or reference. Push() copies (or moves) the value into
// a script-owned userdata destroyed by the garbage collector.
template <class T>
struct Convert {
  static_assert(std::is_class_v<T>, "no script conversion for this type");
  using Holder = ObjectRef<T>;
  static constexpr bool kNullable = false;
  static std::string Describe(const Context& context) {
    ClassInfo* info = context.Find<T>();
    return info ? info->name : CppTypeName(typeid(T));
  }
  static bool Is(lua_State* L, int index) {
    ClassInfo* info = Context::Of(L).Find<T>();
    return info && IsObjectOf(L, index, *info);
  }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    return {static_cast<T*>(CheckObject(L, index, RequireClass<T>(L), ref, false))};
  }
  static void Push(lua_State* L, const T& value) {
    if constexpr (std::is_copy_constructible_v<T>) {
      PushInline<T>(L, RequireClass<T>(L), value);
    } else {
      throw std::runtime_error(RequireClass<T>(L).name + " cannot be copied to a script value");
    }
  }
  static void Push(lua_State* L, T&& value) {
    if constexpr (std::is_move_constructible_v<T>) {
      PushInline<T>(L, RequireClass<T>(L), std::move(value));
    } else {
      Push(L, static_cast<const T&>(value));
    }
  }
};

// A class whose values cross as bound objects (not std wrappers with their own conversions).
template <class T>
concept BoundObject = std::is_class_v<T> && std::is_same_v<typename Convert<T>::Holder, ObjectRef<T>>;

// Pointers to bound classes: nil is null.
template <class T>
  requires std::is_class_v<T>
struct Convert<T*> {
  using Plain = std::remove_const_t<T>;
  using Holder = T*;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context& context) { return Convert<Plain>::Describe(context) + "?"; }
  static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || Convert<Plain>::Is(L, index); }
  static T* Get(lua_State* L, int index, const ArgRef& ref) {
    return static_cast<T*>(CheckObject(L, index, RequireClass<Plain>(L), ref, true));
  }
  static void Push(lua_State* L, T* value) { PushObject(L, value); }
};

// Objects handed over to scripts: the userdata owns them.
template <class T>
struct Convert<std::unique_ptr<T>> {
  static constexpr bool kNullable = true;
  static std::string Describe(const Context& context) { return Convert<T>::Describe(context) + "?"; }
  static void Push(lua_State* L, std::unique_ptr<T> value) { PushUnique(L, RequireClass<T>(L), std::move(value)); }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
  using Holder = std::shared_ptr<T>;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context& context) { return Convert<T>::Describe(context) + "?"; }
  static bool Is(lua_State* L, int index) { return lua_isnoneornil(L, index) || Convert<T>::Is(L, index); }
  static Holder Get(lua_State* L, int index, const ArgRef& ref) {
    T* object = static_cast<T*>(CheckObject(L, index, RequireClass<T>(L), ref, true));
    if (!object) return nullptr;
    // Objects that scripts do not co-own are lent, never owned by the shared_ptr.
    std::shared_ptr<void> owner = SharedOwner(*ToBox(L, index));
    return owner ? Holder(owner, object) : Holder(Holder{}, object);
  }
  // Like a pointer, a shared object of a polymorphic class crosses under its
  // most derived bound class.
  static void Push(lua_State* L, const std::shared_ptr<T>& value) {
    if constexpr (std::is_polymorphic_v<T>) {
      if (value && typeid(*value) != typeid(T)) {
        if (ClassInfo* derived = Context::Of(L).FindDynamic(typeid(*value))) {
          void* address = const_cast<void*>(dynamic_cast<const void*>(value.get()));
          PushShared(L, *derived, std::shared_ptr<void>(value, address));
          return;
        }
      }
    }
    PushShared(L, RequireClass<T>(L), value);
  }
};

// Pushes a result the way its declared type says: references and pointers to
// bound classes become handles, class values become script-owned copies.
template <class R, class V>
void PushAs(lua_State* L, V&& value) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::is_lvalue_reference_v<R> && BoundObject<Plain>) {
    PushObject(L, &value);
  } else {
    Convert<Plain>::Push(L, std::forward<V>(value));
  }
}

}  // namespace coil::Script

namespace coil::Script {

// The Convert specialisation that reads a parameter of type P: pointers to
// classes keep their pointer form, everything else loses cv and references.
template <class P>
struct ParamTypeOf {
  using Type = std::remove_cvref_t<P>;
};
template <class P>
  requires(std::is_pointer_v<std::remove_cvref_t<P>> &&
           std::is_class_v<std::remove_pointer_t<std::remove_cvref_t<P>>>)
struct ParamTypeOf<P> {
  using Type = std::remove_const_t<std::remove_pointer_t<std::remove_cvref_t<P>>>*;
};
template <class P>
using ParamType = typename ParamTypeOf<P>::Type;

template <class P>
using ConvertFor = Convert<ParamType<P>>;

}  // namespace coil::Script
