#pragma once

#include <functional>
#include <string_view>

namespace coil::Script {

// The one path that script errors raised in callbacks take: a message with
// the chunk name, line and Lua traceback. Main thread only.
using ErrorSink = std::function<void(std::string_view message)>;

// Installs a sink and returns the previous one; an empty sink restores the
// default, which writes through Halden::Log::Error under the module "Lua".
ErrorSink SetErrorSink(ErrorSink sink);

void ReportScriptError(std::string_view message);

}  // namespace coil::Script
