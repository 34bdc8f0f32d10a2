#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The resource layer under Native: ResType and AssetKind, ResManager with
// its packages (ResourcePackage), ZipUtility with its entries and callback
// objects, Crypto and Common. Needs the engine bindings (Node, Component,
// the assets, Tween) first.
void BindRes(Script::Binder& b);

void BindResManager(Script::Binder& b);
void BindZipUtility(Script::Binder& b);
void BindCrypto(Script::Binder& b);
void BindCommon(Script::Binder& b);

}  // namespace coil::Lua
