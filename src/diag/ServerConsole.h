#pragma once

#include <string_view>

#include "engine/Component.h"

namespace coil::Halden {

// Marks a scene's server console node; it has no behaviour of its own.
class ServerConsole final : public Component {
public:
  static constexpr std::string_view kClassName = "ServerConsole";
};

}  // namespace coil::Halden
