#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace coil {

// Component classes by name, so that scripts and managers can add a
// component by its class name and ask a component for its class name.
//
// Names are namespace-qualified with dots ("Snake.GameCS", "Halden.Console")
// or bare for classes outside a namespace ("main", "ResManager"). Each
// subsystem registers its classes from one explicit function (no static
// self-registration, which static libraries would drop). Main thread only.
class ComponentRegistry {
public:
  using Factory = std::unique_ptr<Component> (*)();
  using KindTest = bool (*)(const Component&);

  struct Entry {
    std::string name;
    std::type_index type;
    Factory create;
    KindTest isKind;
    std::uint8_t callbacks;
  };

  // The process-wide registry; the engine's own classes are registered on
  // first use.
  static ComponentRegistry& Instance();

  // Registers T under name; registering the same class again under the same
  // name is a no-op. Returns false (and logs) for a name taken by another class.
  template <class T>
  bool Register(std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from coil::Component");
    return RegisterEntry(Entry{std::string(name), std::type_index(typeid(T)),
                               [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                               [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                               detail::FrameCallbacksOf<T>()});
  }

  // The class of that exact name, else the only class whose name after the
  // last dot equals it ("GameCS" finds "Snake.GameCS"); null if none or ambiguous.
  const Entry* Find(std::string_view name) const;
  const Entry* FindByType(std::type_index type) const;
  std::string_view NameOf(const Component& component) const;
  bool IsKindOf(const Component& component, std::string_view className) const;
  std::vector<std::string> Names() const;

private:
  ComponentRegistry();
  bool RegisterEntry(Entry entry);

  std::vector<std::unique_ptr<Entry>> m_entries;
  std::unordered_map<std::string, const Entry*> m_byName;
  std::unordered_map<std::type_index, const Entry*> m_byType;
};

// Adds a component of a registered class to node (see Node::AddComponent).
Component* AddComponent(Node& node, std::string_view className);

}  // namespace coil
