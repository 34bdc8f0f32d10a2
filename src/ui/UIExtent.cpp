/*
 * Resolves a relative path below a node and passes the node found to UIEventListener::Get or to a
 * component lookup; a null start node counts as a path that finds nothing.
 */
#include "ui/UIExtent.h"

namespace coil::Halden {

UIEventListener* UIExtent::GetUIListener(Node* go, std::string_view path, int index) {
  Node* node = go != nullptr ? go->Find(path) : nullptr;
  if (node == nullptr) return nullptr;
  // The default -1 means no index was given; 0 is an index like others and is passed on.
  return index != -1 ? UIEventListener::Get(*node, index) : UIEventListener::Get(*node);
}

UIEventListener* UIExtent::GetUIListener(Node* go, std::string_view path, std::string_view name) {
  Node* node = go != nullptr ? go->Find(path) : nullptr;
  if (node == nullptr) return nullptr;
  return !name.empty() ? UIEventListener::Get(*node, name) : UIEventListener::Get(*node);
}

Component* UIExtent::GetUIComponent(Node* go, std::string_view path, std::string_view className) {
  Node* node = go != nullptr ? go->Find(path) : nullptr;
  return node != nullptr ? node->GetComponent(className) : nullptr;
}

}  // namespace coil::Halden
