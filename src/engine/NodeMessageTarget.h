#pragma once

#include <string>
#include <string_view>

namespace coil {

// A component that takes messages addressed to its node by name (see
// NodeMessenger): an operation name and one string argument. Components
// implement it beside Component.
class NodeMessageTarget {
public:
  // Runs the operation and answers true when this component has it; false,
  // with nothing done, when it does not. Main thread only.
  virtual bool ReceiveNodeMessage(std::string_view operation, const std::string& argument) = 0;

protected:
  ~NodeMessageTarget() = default;
};

}  // namespace coil
