#pragma once

#include "split/Core.h"
