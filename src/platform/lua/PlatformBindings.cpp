#include "platform/lua/PlatformBindings.h"

#include "platform/lua/RecordVoiceClassLua.h"

namespace coil::Lua {

void BindPlatform(Script::Binder& b) {
  BindBasePlatform(b);
  BindResponse(b);
  BindPlatformManager(b);
  BindRecordVoiceClass(b);
  BindWavEncoder(b);
}

}  // namespace coil::Lua
