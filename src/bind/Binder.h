#pragma once

#include <concepts>
#include <string>
#include <typeinfo>

#include "bind/ClassBuilder.h"
#include "bind/Context.h"
#include "bind/EnumBuilder.h"
#include "bind/Registration.h"

namespace coil::Script {

// The entry point of a binding file: declares classes, value types and
// enumerations of one environment under Native, by namespace-qualified name.
//
//   void BindSnake(Script::Binder& b) {
//     b.Class<SnakeCS>("Snake.SnakeCS", "A snake on the map.")
//         .Method("MoveTo", &SnakeCS::MoveTo, "Moves the head to (x, y) heading (dx, dy).");
//   }
class Binder {
public:
  explicit Binder(lua_State* L) : m_L(L) {}

  lua_State* L() const { return m_L; }

  // Native objects crossing as handles: script-held pointers to native-owned
  // objects, or script-owned objects when built by a constructor or returned by value.
  template <class T>
  ClassBuilder<T> Class(std::string name, std::string summary) {
    return ClassBuilder<T>(m_L, DeclareClass(m_L, TypeIndex<T>(), typeid(T), std::move(name), std::move(summary),
                                             ClassKind::Reference));
  }

  // Value types (vectors, colours, rectangles, fixed-point numbers) crossing
  // as script-owned copies; == compares values when T has operator==.
  template <class T>
  ClassBuilder<T> Value(std::string name, std::string summary) {
    static_assert(std::copy_constructible<T>, "value types are copied across");
    ClassBuilder<T> builder(m_L, DeclareClass(m_L, TypeIndex<T>(), typeid(T), std::move(name), std::move(summary),
                                              ClassKind::Value));
    if constexpr (std::equality_comparable<T>) {
      builder.template Operator<Op::Eq>("Compares the values.");
      builder.Info().metaMembers.at("__eq")->replaceOnDeclare = true;
    }
    return builder;
  }

  template <class E>
  EnumBuilder<E> Enum(std::string name, std::string summary) {
    return EnumBuilder<E>(m_L, DeclareEnum(m_L, TypeIndex<E>(), typeid(E), std::move(name), std::move(summary)));
  }

private:
  lua_State* m_L;
};

}  // namespace coil::Script
