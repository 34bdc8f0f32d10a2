#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The voice recorder under Native: RecordVoiceClass.
void BindRecordVoiceClass(Script::Binder& b);
// Its WAV encoder: WavEncoder.
void BindWavEncoder(Script::Binder& b);

}  // namespace coil::Lua
