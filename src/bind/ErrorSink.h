#pragma once

#include <functional>
#include <string_view>

namespace coil::Script {

// The one path that script errors raised in callbacks take: a message with
// the chunk name, line and Lua traceback. Main thread only.
using ErrorSink = std::function<void(std::string_view message)>;

// Installs a sink and returns the previous one; an empty sink restores the default.
ErrorSink SetErrorSink(ErrorSink sink);

// Sets the default, where errors go while no sink is installed. The script
// host, when first used, makes it the log front end (Log.Error under the
// module "Lua"); until then, and with an empty default, errors are written
// to standard error.
void SetDefaultErrorSink(ErrorSink sink);

void ReportScriptError(std::string_view message);

}  // namespace coil::Script
