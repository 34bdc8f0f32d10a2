/*
 * Holds the component classes by name and by C++ type and answers look-ups in both directions.
 * Registration stores one entry and points both maps at it; the look-ups first make sure the
 * engine's own classes are registered, then try the exact name before the short one.
 */
#include "engine/ComponentRegistry.h"

#include <string>

#include "engine/EngineComponents.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentRegistry::ComponentRegistry() = default;

bool ComponentRegistry::RegisterEntry(Entry entry) {
  if (entry.name.empty()) {
    EngineLog::Error("ComponentRegistry: a component class needs a name");
    return false;
  }
  if (auto it = m_byName.find(entry.name); it != m_byName.end()) {
    if (it->second->type == entry.type) return true;
    EngineLog::Error("ComponentRegistry: the name \"" + entry.name + "\" is already taken by another class");
    return false;
  }
  // Each entry has its own allocation, so the pointers in both maps stay valid when the vector
  // grows.
  m_entries.push_back(std::make_unique<Entry>(std::move(entry)));
  const Entry* stored = m_entries.back().get();
  m_byName.emplace(stored->name, stored);
  // The first name a class is registered under is its class name.
  m_byType.emplace(stored->type, stored);
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
  // This runs on each look-up, so it has to tolerate being called repeatedly.
  RegisterEngineComponents();
  if (auto it = m_byName.find(std::string(name)); it != m_byName.end()) return it->second;
  const Entry* match = nullptr;
  for (const auto& entry : m_entries) {
    const std::string_view full = entry->name;
    const auto dot = full.rfind('.');
    const std::string_view shortName = dot == std::string_view::npos ? full : full.substr(dot + 1);
    if (shortName != name) continue;
    // With "A.X" and "B.X" registered, "X" is ambiguous; a class registered as plain "X" would
    // already have been found above.
    if (match != nullptr) return nullptr;
    match = entry.get();
  }
  return match;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) const {
  RegisterEngineComponents();
  auto it = m_byType.find(type);
  return it == m_byType.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
  // typeid sees the object's exact class, so an unregistered subclass has no name here, although
  // IsKindOf still matches it against a registered base.
  const Entry* entry = FindByType(std::type_index(typeid(component)));
  return entry == nullptr ? std::string_view{} : std::string_view(entry->name);
}

bool ComponentRegistry::IsKindOf(const Component& component, std::string_view className) const {
  const Entry* entry = Find(className);
  return entry != nullptr && entry->isKind(component);
}

std::vector<std::string> ComponentRegistry::Names() const {
  RegisterEngineComponents();
  std::vector<std::string> names;
  names.reserve(m_entries.size());
  for (const auto& entry : m_entries) names.push_back(entry->name);
  return names;
}

Component* AddComponent(Node& node, std::string_view className) { return node.AddComponent(className); }

}  // namespace coil
