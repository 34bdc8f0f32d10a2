#pragma once

#include <string>
#include <string_view>

namespace coil::test {

// The text of a Lua file of the test tree, by its path below tests/
// ("fixedpoint_lua/lua/DeterminismChain.lua"): the long chunks that C++
// fixtures run. Throws std::runtime_error when the file cannot be read.
std::string ReadTestScript(std::string_view relative);

}  // namespace coil::test
