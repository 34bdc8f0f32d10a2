#pragma once

#include "low/Low.h"
  #  include "split/top/Top.h"
