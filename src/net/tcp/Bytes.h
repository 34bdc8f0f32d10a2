#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace coil::Zephcore {

// The byte array that every socket, package and message operation passes around.
using Bytes = std::vector<std::uint8_t>;
using BytesCallback = std::function<void(const Bytes&)>;

}  // namespace coil::Zephcore
