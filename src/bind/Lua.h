#pragma once

// The one place the binding layer pulls in the Lua C API.
#include <lua.hpp>
