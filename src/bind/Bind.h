#pragma once

// Everything a binding file (src/<subsystem>/lua/*.cpp) needs.
#include "bind/Binder.h"
#include "bind/Box.h"
#include "bind/Callable.h"
#include "bind/ClassBuilder.h"
#include "bind/ConvertFunction.h"
#include "bind/EnumBuilder.h"
#include "bind/FunctionIdentity.h"
#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "bind/StackCheck.h"
#include "bind/State.h"
