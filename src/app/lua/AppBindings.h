#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// Native.App: what the coil executable hands the game's scripts (the seed,
// the game's name and options, the host app's start record), the counters
// of its progress lines and summary, and Quit. With a seed, also seeds
// math.random, so a run is repeatable.
void BindApp(Script::Binder& b);

}  // namespace coil::Lua
