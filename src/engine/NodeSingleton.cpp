/*
 * Looks up a component by root, child and class name, and creates the child or the component when
 * the search finds none. The engine, the root and the class are checked before anything is
 * created, so an unknown class leaves no empty child behind. Failures go through one helper that
 * fills the optional error text and yields null.
 */
#include "engine/NodeSingleton.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil {
namespace {

Component* Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return nullptr;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Passes over children being destroyed, so a dying node does not hide a live one of the same name
// further along.
Node* LiveChild(const Node& parent, std::string_view name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    Node* child = parent.Child(i);
    if (child->Name() == name && !child->IsDestroying()) return child;
  }
  return nullptr;
}

}  // namespace

Component* FindOrAddChildComponent(std::string_view rootName, std::string_view childName, std::string_view className,
                                   std::string* error) {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return Fail(error, "there is no engine to place " + Quoted(childName) + " in");
  Node* root = engine->Find(rootName);
  if (root == nullptr || root->IsDestroying()) {
    return Fail(error, "the root node " + Quoted(rootName) + " does not exist; cannot place " + Quoted(childName));
  }
  const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(className);
  if (entry == nullptr) return Fail(error, "no component class is named " + Quoted(className));

  Node* node = LiveChild(*root, childName);
  if (node == nullptr) node = engine->CreateNode(std::string(childName), root);
  if (node == nullptr) return Fail(error, "cannot create " + Quoted(childName) + " under " + Quoted(rootName));
  for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* component = node->ComponentAt(i);
    if (!component->IsDestroying() && entry->isKind(*component)) return component;
  }
  // Adds by the registry's own name, as className may be just the bare form of it.
  Component* added = node->AddComponent(entry->name);
  if (added == nullptr) return Fail(error, "cannot add " + Quoted(entry->name) + " to " + Quoted(childName));
  return added;
}

}  // namespace coil
