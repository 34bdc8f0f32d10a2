#pragma once

#include <string_view>

#include "engine/Node.h"
#include "ui/UIEventListener.h"

namespace coil::Halden {

// Finds the listeners and UI components of nodes by relative path. A path
// that names no node finds nothing (null), and adds no listener.
class UIExtent {
public:
  static UIEventListener* GetUIListener(Node* go, std::string_view path, int index = -1);
  static UIEventListener* GetUIListener(Node* go, std::string_view path, std::string_view name);
  template <class T>
  static T* GetUIComponent(Node* go, std::string_view path) {
    Node* node = go != nullptr ? go->Find(path) : nullptr;
    return node != nullptr ? node->GetComponent<T>() : nullptr;
  }
  static Component* GetUIComponent(Node* go, std::string_view path, std::string_view className);
};

}  // namespace coil::Halden
