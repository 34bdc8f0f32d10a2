/*
 * Checks that ScriptComponentHost passes table creation and kind tests on to the functions
 * installed in it. The test first sees the host empty, then fills two static delegates, installs
 * the getters that return them, and drives both through a ContractHolder. Each delegate logs its
 * call in a shared list, which at the end shows what arrived and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ScriptFixture.h"
#include "bind/ILuaComponent.h"
#include "bind/ScriptComponentHost.h"

namespace coil::Script::Testing {
namespace {

// A contract holder as a widget below the script host would be.
class ContractHolder : public ILuaComponent {
public:
  const std::string& scriptName() const override { return m_name; }
  const LuaTableRef& luaScriptObj() const override { return m_table; }
  void setLuaScriptObj(LuaTableRef table) override { m_table = std::move(table); }
  Component* csCompObj() const override { return nullptr; }
  void setCsCompObj(Component*) override {}

private:
  std::string m_name = "ui.List";
  LuaTableRef m_table;
};

class ScriptComponentHostTest : public ScriptFixture {
protected:
  // Both the host and the delegates are static, and the lambdas capture the fixture and a local of
  // the test body. Uninstalling and clearing them here keeps them from being called in a later
  // test.
  ~ScriptComponentHostTest() override {
    ScriptComponentHost::Install({});
    s_newTable = nullptr;
    s_kindOf = nullptr;
  }

  // The host is given these getters rather than the delegates, and each returns a reference to its
  // static.
  static const ScriptComponentHost::NewLuaComponentDelegate& NewTable() { return s_newTable; }
  static const ScriptComponentHost::Bool_LuaTableStringDelegate& KindOf() { return s_kindOf; }

  static inline ScriptComponentHost::NewLuaComponentDelegate s_newTable;
  static inline ScriptComponentHost::Bool_LuaTableStringDelegate s_kindOf;
};

// Without a host, a holder makes no table and is of no kind; once the host is
// installed, both go to its entry points, the kind test with the holder's table.
TEST_F(ScriptComponentHostTest, ContractHoldersReachTheInstalledEntryPoints) {
  // A local of the test body, so its table reference is released before the fixture destroys the
  // Lua state.
  ContractHolder holder;
  EXPECT_FALSE(ScriptComponentHost::NewLuaComponent());
  EXPECT_FALSE(holder.IsKindOf(holder.luaScriptObj(), "ui.Base"));

  std::vector<std::string> asked;
  s_newTable = [this, &asked](const std::string& name, Component*) {
    asked.push_back("new " + name);
    EXPECT_EQ(Run("made = {kind = 'ui.Base'}"), "");
    lua_getglobal(L(), "made");
    // The reference is taken from the stack top before the pop, so the stack ends as it began.
    LuaTableRef table(L(), -1);
    lua_pop(L(), 1);
    return table;
  };
  s_kindOf = [this, &asked](const LuaTableRef& self, const std::string& className) {
    asked.push_back("kind " + className);
    self.Push(L());
    lua_getfield(L(), -1, "kind");
    // The type check comes first because lua_tostring gives null for a value such as nil, which
    // must not be compared with a string.
    const bool same = lua_isstring(L(), -1) && className == lua_tostring(L(), -1);
    // Two values go: the table and its kind field.
    lua_pop(L(), 2);
    return same;
  };
  ScriptComponentHost::Install({&NewTable, &KindOf});

  holder.setLuaScriptObj(ScriptComponentHost::NewLuaComponent()(holder.scriptName(), nullptr));
  EXPECT_TRUE(holder.IsKindOf(holder.luaScriptObj(), "ui.Base"));
  EXPECT_FALSE(holder.IsKindOf(holder.luaScriptObj(), "ui.Other"));
  EXPECT_THAT(asked, ::testing::ElementsAre("new ui.List", "kind ui.Base", "kind ui.Other"));
}

}  // namespace
}  // namespace coil::Script::Testing
