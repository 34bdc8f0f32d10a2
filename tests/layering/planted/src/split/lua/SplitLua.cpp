#include <lua.hpp>

#include "split/Core.h"
#include "split/top/Top.h"
