#pragma once

// Everything a binding file (src/<subsystem>/lua/*.cpp) needs.
#include "script/bind/Binder.h"
#include "script/bind/Box.h"
#include "script/bind/Callable.h"
#include "script/bind/ClassBuilder.h"
#include "script/bind/ConvertFunction.h"
#include "script/bind/EnumBuilder.h"
#include "script/bind/FunctionIdentity.h"
#include "script/bind/LuaFunctionRef.h"
#include "script/bind/LuaRef.h"
#include "script/bind/StackCheck.h"
#include "script/bind/State.h"
