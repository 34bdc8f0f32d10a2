#pragma once

#include "bind/ScriptFixture.h"
#include "engine/Engine.h"
#include "engine/lua/EngineBindings.h"
#include "events/EventCenter.h"
#include "events/lua/EventsBindings.h"

namespace coil::Lua::Testing {

// An environment with the engine and event classes bound, an engine for scene
// nodes, and a fresh EventCenter for every test.
class EventsLuaFixture : public Script::Testing::ScriptFixture {
protected:
  EventsLuaFixture() {
    BindEngine(Bind());
    BindEvents(Bind());
    EventCenter::Destroy();
  }
  ~EventsLuaFixture() override { EventCenter::Destroy(); }

  Engine m_engine;
};

}  // namespace coil::Lua::Testing
