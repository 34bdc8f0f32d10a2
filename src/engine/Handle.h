#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Object.h"

namespace coil {

// A reference to a node or component that cannot dangle: it stores the
// object's slot and generation and resolves them on every access, so a
// destroyed object answers null instead of being dereferenced.
template <class T>
class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) {
    if (object != nullptr && !object->IsDestroyed()) {
      m_index = object->SlotIndex();
      m_generation = object->SlotGeneration();
    }
  }
  template <class U>
    requires std::is_base_of_v<T, U>
  Handle(const Handle<U>& other) : m_index(other.m_index), m_generation(other.m_generation) {}

  // The object, or null once it is destroyed (or for a null handle).
  T* Get() const {
    Object* object = Object::Resolve(m_index, m_generation);
    if constexpr (std::is_same_v<T, Object>) {
      return object;
    } else {
      return static_cast<T*>(object);
    }
  }

  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // True for a handle that once named an object which has been destroyed since.
  bool IsDestroyed() const { return m_generation != 0 && !IsAlive(); }
  bool IsNull() const { return m_generation == 0; }
  void Reset() { m_index = 0; m_generation = 0; }

  template <class U>
  bool operator==(const Handle<U>& o) const {
    return m_index == o.m_index && m_generation == o.m_generation;
  }

  std::uint64_t Key() const { return (static_cast<std::uint64_t>(m_generation) << 32) | m_index; }

private:
  template <class U>
  friend class Handle;
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
};

}  // namespace coil

template <class T>
struct std::hash<coil::Handle<T>> {
  std::size_t operator()(const coil::Handle<T>& h) const noexcept { return std::hash<std::uint64_t>{}(h.Key()); }
};
