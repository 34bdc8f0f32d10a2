#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "events/Value.h"

namespace coil {

// A JSON object as events carry it: string keys to values. Passed by shared
// pointer, so every listener sees the same object and an empty one is null.
using JsonObject = std::unordered_map<std::string, Value>;
using JsonObjectPtr = std::shared_ptr<JsonObject>;

}  // namespace coil
