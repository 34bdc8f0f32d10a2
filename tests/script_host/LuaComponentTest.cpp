#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HostFixture.h"

namespace coil::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Notes every lookup of a callback in its class and every callback call.
constexpr const char* kLoggedScript = R"(
  local Note = Native.Test.Recorder.Note
  local methods = {}
  for _, name in ipairs({ 'Awake', 'Start', 'Update', 'FixedUpdate', 'LateUpdate', 'OnEnable', 'OnDisable', 'OnDestroy' }) do
    methods[name] = function(self) Note(name) end
  end
  function methods.OnApplicationPause(self, paused) Note('Pause:' .. tostring(paused)) end
  local Logged = setmetatable({}, { __index = function(_, key) Note('lookup:' .. key) return methods[key] end })
  Logged.__index = Logged
  return Logged
)";

// Puts the native hooks into the same notes as the script callbacks, so their order relative to
// Awake and Start can be checked.
class ProbeComponent : public LuaComponent {
protected:
  void OnAwake() override { Recorder::Note("OnAwake"); }
  void OnStart() override { Recorder::Note("OnStart"); }
};

class LuaComponentTest : public HostFixture {
protected:
  // Hands over the notes and leaves the list empty, so an expectation sees only what happened
  // since the previous call.
  std::vector<std::string> TakeNotes() { return std::exchange(Recorder::notes, {}); }
};

TEST_F(LuaComponentTest, CreationLooksUpEveryCallbackBeforeOnAwakeThenCallsAwake) {
  AddScript("game.Logged", kLoggedScript);
  Node* node = engine.CreateNode("hero");
  // The class table holds no callbacks itself, so a lookup falls through to the noting function
  // and is not cached in the table. A second lookup in a later frame would therefore show up.
  ProbeComponent* component = AddLua<ProbeComponent>(node, "game.Logged");
  EXPECT_THAT(TakeNotes(),
              ElementsAre("lookup:Awake", "lookup:Start", "lookup:Update", "lookup:FixedUpdate", "lookup:OnDestroy",
                          "lookup:OnEnable", "lookup:OnDisable", "lookup:OnApplicationPause", "lookup:LateUpdate",
                          "OnAwake", "Awake", "OnEnable"));
  EXPECT_EQ(component->csCompObj(), component);
  EXPECT_TRUE(component->luaScriptObj().IsSet());

  engine.RunFrame(0.02);
  EXPECT_THAT(TakeNotes(), ElementsAre("OnStart", "Start", "FixedUpdate", "Update", "LateUpdate"));
  engine.RunFrame(0.02);
  EXPECT_THAT(TakeNotes(), ElementsAre("FixedUpdate", "Update", "LateUpdate")) << "nothing is looked up again";

  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  component->SetEnabled(false);
  // This frame runs while the component is disabled; the missing Update notes between OnDisable
  // and OnEnable are the point.
  engine.RunFrame(0.02);
  component->SetEnabled(true);
  EXPECT_THAT(TakeNotes(), ElementsAre("Pause:true", "Pause:false", "OnDisable", "OnEnable"));

  // An enabled component is disabled before it is destroyed, and the table must still be there for
  // both callbacks. It is released afterwards, and the two further frames show that nothing is
  // called any more.
  component->DestroyNow();
  EXPECT_THAT(TakeNotes(), ElementsAre("OnDisable", "OnDestroy"));
  EXPECT_FALSE(component->luaScriptObj().IsSet());
  engine.RunFrames(2, 0.02);
  EXPECT_THAT(TakeNotes(), IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(LuaComponentTest, TableWithoutACallbackIsNeverAskedForItAgain) {
  AddScript("game.Quiet", R"(
    local Note = Native.Test.Recorder.Note
    local Quiet = setmetatable({}, { __index = function(_, key) Note(key) end })
    Quiet.__index = Quiet
    return Quiet)");
  AddLua(engine.CreateNode("rock"), "game.Quiet");
  // Creation asks for the callbacks once and gets nil; those notes are thrown away so that only
  // lookups made by the frames would remain.
  TakeNotes();
  engine.RunFrames(3, 0.02);
  EXPECT_THAT(TakeNotes(), IsEmpty());
}

TEST_F(LuaComponentTest, TakesItsNameFromTheHandOverSlotAndClearsIt) {
  AddScript("game.Plain", "return class()");
  // The slot is filled by hand here instead of through AddLua, to show that the component itself
  // empties it.
  GameObjectLuaCompExt::g_scripName = "game.Plain";
  auto* component = engine.CreateNode("plain")->AddComponent<LuaComponent>();
  EXPECT_EQ(component->scriptName(), "game.Plain");
  EXPECT_TRUE(GameObjectLuaCompExt::g_scripName.empty());
  EXPECT_TRUE(component->luaScriptObj().IsSet());
}

TEST_F(LuaComponentTest, WithoutANameItLogsAndOnlyRunsTheOnStartHook) {
  Node* node = engine.CreateNode("Nameless");
  // With the slot empty the native OnAwake hook is skipped as well, and destruction calls no
  // script; OnStart alone is noted.
  auto* component = node->AddComponent<ProbeComponent>();
  EXPECT_TRUE(HasLogContaining("[LuaComponent]Lua script name is empty. gameobject name:Nameless"));
  EXPECT_FALSE(component->luaScriptObj().IsSet());
  engine.RunFrame(0.02);
  component->DestroyNow();
  EXPECT_THAT(TakeNotes(), ElementsAre("OnStart"));
}

TEST_F(LuaComponentTest, ScriptThatGivesNoTableLeavesTheComponentInert) {
  AddScript("game.NotAClass", "return 42");
  auto* component = AddLua<ProbeComponent>(engine.CreateNode("odd"), "game.NotAClass");
  EXPECT_FALSE(component->luaScriptObj().IsSet());
  // The script ran without an error of its own, so the complaint about the number comes from the
  // check on its result and goes to the error sink.
  EXPECT_TRUE(HasErrorContaining("component script 'game.NotAClass' must return a class table, got number"));
  engine.RunFrame(0.02);
  component->DestroyNow();
  EXPECT_THAT(TakeNotes(), ElementsAre("OnStart"));
}

TEST_F(LuaComponentTest, CallbackErrorIsLoggedWithItsTracebackAndTheFrameGoesOn) {
  AddScript("game.Faulty", "local C = class()\nfunction C:Update()\n  error('boom')\nend\nreturn C");
  AddScript("game.Ticker", "local C = class() function C:Update() Native.Test.Recorder.Note('tick') end return C");
  // This replaces the fixture's sink for the rest of the test, so reports reach the captured log
  // instead of the errors list. The fixture's destructor puts the earlier sink back.
  Script::SetErrorSink({});  // the default path: Log.Error under the module "Lua"
  AddLua(engine.CreateNode("faulty"), "game.Faulty");
  AddLua(engine.CreateNode("ticker"), "game.Ticker");
  engine.RunFrames(3, 0.02);
  EXPECT_THAT(TakeNotes(), ElementsAre("tick", "tick", "tick"));
  // One report for each of the three frames: a failing Update is neither switched off nor allowed
  // to stop the other component's tick.
  ASSERT_EQ(logs.Errors().size(), 3u);
  EXPECT_THAT(logs.Errors()[0], HasSubstr("[Lua]game.Faulty:3: boom"));
  EXPECT_THAT(logs.Errors()[0], HasSubstr("stack traceback:"));
  EXPECT_THAT(logs.Errors()[0], HasSubstr("game.Faulty:3: in function"));
}

}  // namespace
}  // namespace coil::test
