#include "high/High.h"

#include <lauxlib.h>
