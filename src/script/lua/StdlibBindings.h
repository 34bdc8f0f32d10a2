#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The scripts' standard library under Native.Std: the base object,
// conversions, dates and time spans, URIs, regular expressions, memory
// streams, files and folders inside the persistent data folder, the garbage
// collector and lists of integers; and the pooling package.
void BindStdlib(Script::Binder& b);

void BindDateTime(Script::Binder& b);
void BindUri(Script::Binder& b);
void BindRegex(Script::Binder& b);
void BindMemoryStream(Script::Binder& b);
void BindDataFolder(Script::Binder& b);
void BindGc(Script::Binder& b);
void BindIntList(Script::Binder& b);
void BindConvert(Script::Binder& b);
void BindObject(Script::Binder& b);

// The pooling package's manager: Native.Pooling.PoolManager.
void BindPoolManager(Script::Binder& b);

}  // namespace coil::Lua
