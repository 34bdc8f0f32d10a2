#pragma once

#include <google/protobuf/message.h>

#include <stdexcept>
#include <string>

#include "bind/Lua.h"

namespace coil::Script {

// A table that does not fit its message; the text names the field path
// ("pkg.Msg.items[2].hp: expected number, got string").
class PbError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Fills `message` from the table at `index`. Keys are field names; unknown
// names, values of the wrong type and integers out of range throw PbError.
void TableToMessage(lua_State* L, int index, google::protobuf::Message& message, const std::string& path);

// Pushes a table with every field of `message`: unset scalars carry their
// defaults, repeated and map fields are (possibly empty) tables, unset
// message fields and unset oneof members are absent.
void PushMessage(lua_State* L, const google::protobuf::Message& message);

}  // namespace coil::Script
