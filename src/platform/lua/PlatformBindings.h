#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The host bridge under Native: PlatformManager with PlatformManager.SDKs,
// BasePlatform, AndPlatform, IosPlatform and the Response component. Needs
// the engine's Component first.
void BindPlatform(Script::Binder& b);

void BindBasePlatform(Script::Binder& b);
void BindPlatformManager(Script::Binder& b);
void BindResponse(Script::Binder& b);

}  // namespace coil::Lua
