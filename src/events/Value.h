#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace coil {

class Value;
using ValueArray = std::vector<Value>;

// A reference to any shared object, remembered with its exact type so that it
// can be taken out again only as that type. Script objects and engine objects
// travel through messages and events in this slot.
struct ObjectRef {
  std::shared_ptr<void> pointer;
  std::type_index type = typeid(void);

  // Same object: two references are equal when they point to one object.
  bool operator==(const ObjectRef& other) const { return pointer == other.pointer; }
};

// A dynamically typed value as messages and script-facing events carry it:
// none, a bool, an integer, a number, a string, an array of values, or an
// object. The kinds map one to one onto script values (nil, boolean, integer,
// float, string, sequence table, userdata or held table).
class Value {
public:
  enum class Kind { None, Bool, Integer, Number, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : m_data(value) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Value(I value) : m_data(CheckedInteger(value)) {}
  template <std::floating_point F>
  Value(F value) : m_data(static_cast<double>(value)) {}
  Value(std::string value) : m_data(std::move(value)) {}
  Value(std::string_view value) : m_data(std::string(value)) {}
  Value(const char* value) : m_data(std::string(value ? value : "")) {}
  Value(ValueArray values) : m_data(std::move(values)) {}
  Value(ObjectRef object);

  // An object value; a null pointer makes none.
  template <class T>
  static Value FromObject(std::shared_ptr<T> object) {
    if (!object) return Value();
    return Value(ObjectRef{std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object)),
                           typeid(std::remove_const_t<T>)});
  }

  Kind GetKind() const { return static_cast<Kind>(m_data.index()); }
  bool IsNone() const { return GetKind() == Kind::None; }

  // The stored value when it is of exactly that kind, else null. T is one of
  // bool, std::int64_t, double, std::string, ValueArray, ObjectRef.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&m_data);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&m_data);
  }

  // The object when this is an object of exactly type T, else null.
  template <class T>
  std::shared_ptr<T> AsObject() const {
    const ObjectRef* object = Get<ObjectRef>();
    if (object == nullptr || object->type != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(object->pointer);
  }

  // Equal kinds and contents; objects compare by identity. An integer never
  // equals a number, as in the scripts' dictionaries keyed by value.
  bool operator==(const Value& other) const { return m_data == other.m_data; }

  std::size_t Hash() const;

  // "none", "bool", "integer", "number", "string", "array" or "object".
  static const char* KindName(Kind kind);
  const char* KindName() const { return KindName(GetKind()); }

private:
  template <std::integral I>
  static std::int64_t CheckedInteger(I value) {
    if (!std::in_range<std::int64_t>(value)) ThrowIntegerOutOfRange();
    return static_cast<std::int64_t>(value);
  }
  [[noreturn]] static void ThrowIntegerOutOfRange();

  std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueArray, ObjectRef> m_data;
};

struct ValueHash {
  std::size_t operator()(const Value& value) const noexcept { return value.Hash(); }
};

}  // namespace coil

template <>
struct std::hash<coil::Value> {
  std::size_t operator()(const coil::Value& value) const noexcept { return value.Hash(); }
};
