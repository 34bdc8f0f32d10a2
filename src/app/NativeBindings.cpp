/*
 * Gathers the subsystems' registrations in two flat lists: one fills the script binder it is
 * handed, the other takes no argument and registers component classes. Neither function keeps
 * state or checks a result; each just makes its calls in the order written.
 */
#include "app/NativeBindings.h"

#include "audio/AudioComponents.h"
#include "audio/lua/AudioBindings.h"
#include "diag/DiagComponents.h"
#include "diag/lua/DiagBindings.h"
#include "engine/EngineComponents.h"
#include "engine/gesture/GestureComponents.h"
#include "engine/lua/EngineBindings.h"
#include "engine/ui/UiComponents.h"
#include "events/EventsComponents.h"
#include "events/lua/EventsBindings.h"
#include "fixedpoint/lua/FixedPointBindings.h"
#include "match/MatchComponents.h"
#include "match/VisualComponents.h"
#include "match/lua/MatchBindings.h"
#include "net/NetComponents.h"
#include "net/lua/NetBindings.h"
#include "platform/PlatformComponents.h"
#include "platform/lua/PlatformBindings.h"
#include "res/ResComponents.h"
#include "res/lua/ResBindings.h"
#include "script/host/ScriptHostComponents.h"
#include "script/lua/ScriptHostBindings.h"
#include "script/lua/StdlibBindings.h"
#include "ui/WidgetComponents.h"
#include "ui/lua/UiBindings.h"

namespace coil {

// The order of the calls carries the rule about bases: a subsystem whose classes derive from
// another's has to be called after it, so a new line goes below the ones it builds on.
void BindAllNative(Script::Binder& b) {
  Lua::BindEngine(b);
  Lua::BindEngineBasics(b);
  Lua::BindFixedPoint(b);
  Lua::BindDiag(b);
  Lua::BindEvents(b);
  Lua::BindRes(b);
  Lua::BindAudioManager(b);
  Lua::BindUi(b);
  Lua::BindMatch(b);
  Zephly::Lua::BindNet(b);
  Lua::BindScriptHost(b);
  Lua::BindStdlib(b);
  Lua::BindPlatform(b);
}

// Nothing here guards against a second call, so repeating it is harmless only as long as each
// function called below tolerates being run again.
void RegisterAllComponents() {
  RegisterEngineComponents();
  RegisterUiComponents();
  Gesture::RegisterGestureComponents();
  RegisterEventsComponents();
  Halden::RegisterDiagComponents();
  RegisterResComponents();
  Halden::RegisterAudioComponents();
  RegisterWidgetComponents();
  Snake::RegisterVisualComponents();
  Snake::RegisterMatchComponents();
  RegisterNetComponents();
  RegisterScriptHostComponents();
  RegisterPlatformComponents();
}

}  // namespace coil
