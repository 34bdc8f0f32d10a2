#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Node.h"

namespace coil::Snake {

// A pool of template instances. Per template id (its static id) it keeps the
// resource name of the template and a stack of spare instances parked under
// an inactive holder node, so parked instances are neither drawn nor
// updated. Every instance is named with its template id in decimal, which is
// how Back finds the stack it belongs to.
//
// In steady state (the stacks hold enough instances) Get and Back allocate
// nothing. Instances in use are not tracked: whoever holds one gives it Back.
// Main thread only.
class PrefabCache {
public:
  explicit PrefabCache(Node* parent);
  PrefabCache(const PrefabCache&) = delete;
  PrefabCache& operator=(const PrefabCache&) = delete;

  // The first registration of a template id wins its resource name; later
  // ones only top the stack up. Pre-makes instances (through ResManager, as
  // new instances of the template) until the stack holds count; a template
  // that does not load is refused (std::runtime_error), and a registration
  // this call made is then withdrawn.
  void Reg(int staticID, const std::string& resName, int count);
  // A parked instance (still under the holder; the caller reparents it), or
  // a new instance without a parent when the stack is empty. A template id
  // that was never registered, or whose resource does not load as a node
  // template, is refused (std::runtime_error naming the pool and the id).
  Node* Get(int staticID);
  // Get for passes that cannot raise (the rendered frame's layout): null
  // where Get would refuse. Their templates are checked by the script call
  // that chooses them.
  Node* TryGet(int staticID);
  // Parks go on the stack its name names; destroys it (at the end of the
  // frame) when its name is no registered template id.
  void Back(Node* go);
  // Destroys parked instances until no stack holds more than maxCount.
  void Arrange(int maxCount);
  // Destroys every parked instance and forgets the registrations.
  void Clear();

  Node* Parent() const { return parent.Get(); }
  // Parked instances of a template id.
  std::size_t SpareCount(int staticID) const;
  // The registered resource name, or null.
  const std::string* ResName(int staticID) const;

private:
  // A parked or new instance; null, with the reason in error, when there is none.
  Node* Take(int staticID, std::string& error);
  Node* LoadInstance(int staticID, const std::string& resName, std::string& error) const;
  std::string Name() const;

  std::unordered_map<int, std::string> resTable;
  std::unordered_map<int, std::vector<Handle<Node>>> goTable;
  Handle<Node> parent;
};

}  // namespace coil::Snake
