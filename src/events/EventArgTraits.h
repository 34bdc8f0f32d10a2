#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Handle.h"
#include "events/EventParams.h"
#include "events/EventTypeError.h"
#include "events/JsonObject.h"
#include "events/Value.h"

namespace coil {

class Node;

// How an event argument of type T is read from a Value (a type error when the
// value is of another kind), what its empty value is (none, 0, false), and how
// it is named in error messages.
//
// Plain values map to their Value kinds; std::shared_ptr<U> maps to an object
// of type U (none for null); Value passes through as it is; any other type
// travels as an object holding a T.
template <class T>
struct EventArgTraits {
  static std::string Name() { return typeid(T).name(); }
  static T Empty() { return T{}; }
  static T FromValue(const Value& value) {
    if (value.IsNone()) return Empty();
    if (std::shared_ptr<T> object = value.AsObject<T>()) return *object;
    throw EventTypeError(Name() + " expected, got " + value.KindName());
  }
};

template <>
struct EventArgTraits<Value> {
  static std::string Name() { return "object"; }
  static Value Empty() { return {}; }
  static Value FromValue(const Value& value) { return value; }
};

template <>
struct EventArgTraits<bool> {
  static std::string Name() { return "bool"; }
  static bool Empty() { return false; }
  static bool FromValue(const Value& value) {
    if (const bool* flag = value.Get<bool>()) return *flag;
    throw EventTypeError(std::string("bool expected, got ") + value.KindName());
  }
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct EventArgTraits<T> {
  static std::string Name() { return std::is_same_v<T, int> ? "int" : typeid(T).name(); }
  static T Empty() { return 0; }
  static T FromValue(const Value& value) {
    const std::int64_t* integer = value.Get<std::int64_t>();
    if (integer == nullptr) throw EventTypeError(Name() + " expected, got " + value.KindName());
    if (!std::in_range<T>(*integer)) {
      throw EventTypeError(Name() + " expected, got " + std::to_string(*integer) + ", which is out of range");
    }
    return static_cast<T>(*integer);
  }
};

template <std::floating_point T>
struct EventArgTraits<T> {
  static std::string Name() { return std::is_same_v<T, float> ? "float" : "double"; }
  static T Empty() { return 0; }
  static T FromValue(const Value& value) {
    if (const double* number = value.Get<double>()) return static_cast<T>(*number);
    if (const std::int64_t* integer = value.Get<std::int64_t>()) return static_cast<T>(*integer);
    throw EventTypeError(Name() + " expected, got " + value.KindName());
  }
};

template <>
struct EventArgTraits<std::string> {
  static std::string Name() { return "string"; }
  static std::string Empty() { return {}; }
  static std::string FromValue(const Value& value) {
    if (value.IsNone()) return {};
    if (const std::string* text = value.Get<std::string>()) return *text;
    throw EventTypeError(std::string("string expected, got ") + value.KindName());
  }
};

template <class U>
struct EventArgTraits<std::shared_ptr<U>> {
  static std::string Name() {
    if constexpr (std::is_same_v<U, EventParams>) return "EventParams";
    else if constexpr (std::is_same_v<U, JsonObject>) return "JsonObject";
    else return typeid(U).name();
  }
  static std::shared_ptr<U> Empty() { return nullptr; }
  static std::shared_ptr<U> FromValue(const Value& value) {
    if (value.IsNone()) return nullptr;
    if (std::shared_ptr<U> object = value.AsObject<U>()) return object;
    throw EventTypeError(Name() + " expected, got " + value.KindName());
  }
};

// A scene node (or component) travels as an object holding its handle; a
// destroyed node arrives as a handle that answers null.
template <class U>
struct EventArgTraits<Handle<U>> {
  static std::string Name() {
    if constexpr (std::is_same_v<U, Node>) return "Node";
    else return "Handle<" + std::string(typeid(U).name()) + ">";
  }
  static Handle<U> Empty() { return {}; }
  static Handle<U> FromValue(const Value& value) {
    if (value.IsNone()) return {};
    if (std::shared_ptr<Handle<U>> handle = value.AsObject<Handle<U>>()) return *handle;
    throw EventTypeError(Name() + " expected, got " + value.KindName());
  }
};

// "(int, string)": a listener signature as error messages name it.
template <class... Args>
std::string SignatureName() {
  std::string name = "(";
  bool first = true;
  ((name += (first ? "" : ", ") + EventArgTraits<Args>::Name(), first = false), ...);
  return name + ")";
}

}  // namespace coil
