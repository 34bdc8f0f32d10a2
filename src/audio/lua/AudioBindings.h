#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The audio manager under Native: Halden.AudioManager. Needs the engine
// bindings (Component, Node, AudioSource) first.
void BindAudioManager(Script::Binder& b);

}  // namespace coil::Lua
