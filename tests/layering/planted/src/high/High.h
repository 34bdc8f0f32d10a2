#pragma once

#include "split/lua/SplitLua.h"
#include "split/top/Top.h"
