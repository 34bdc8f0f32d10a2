#pragma once

#include <string_view>

namespace coil {
class Component;
}

namespace coil::Halden {

class ExtendDebugClass {
public:
  // Writes message as one line to the standard output (not to the engine
  // log, so the console does not capture it). component is not used.
  static void ConsolePrint(const Component* component, std::string_view message);
};

}  // namespace coil::Halden
