/*
 * Checks the ledger of Lua references that native code holds, by letting scripts hand a function
 * or a table to the static slots of Keeper and then comparing the ledger's entries. The fixture
 * binds Keeper, then takes the environment's token, through which the tests read the ledger even
 * once the Lua state is disposed. An entry gives the owner, which starts as the bound function
 * that received the value, and the kind of value held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ScriptFixture.h"
#include "bind/Context.h"

namespace coil::Script::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Native holders that keep what scripts hand them: one that lets go when
// told, as components do, and one that never does.
struct Keeper {
  static inline std::function<void()> kept;
  static inline LuaTableRef table;
};

class ReferenceLedgerTest : public ScriptFixture {
protected:
  ReferenceLedgerTest() {
    Bind()
        .Class<Keeper>("Test.Keeper", "Keeps what it is given.")
        .Static("Keep", [](std::function<void()> function) { Keeper::kept = std::move(function); },
                "Keeps a function.")
        .Static("KeepTable", [](LuaTableRef table) { Keeper::table = std::move(table); }, "Keeps a table.");
    m_environment = Context::Of(L()).Token();
  }
  // The slots are static and would carry a reference into the next test. This body runs before the
  // base class destroys the state, so they are emptied first.
  ~ReferenceLedgerTest() override {
    Keeper::kept = nullptr;
    Keeper::table.Reset();
  }

  std::vector<std::string> Held() const { return m_environment->references.Held(); }

  // Shared ownership keeps the ledger readable after DisposeState.
  std::shared_ptr<const EnvToken> m_environment;
};

TEST_F(ReferenceLedgerTest, AReferenceHeldPastItsEnvironmentNamesItsOwner) {
  ASSERT_EQ(Run("Native.Test.Keeper.Keep(function() end)"), "");
  DisposeState();
  EXPECT_FALSE(m_environment->IsAlive());
  EXPECT_THAT(Held(), ElementsAre("Test.Keeper.Keep (function)"));
  Keeper::kept = nullptr;
  EXPECT_THAT(Held(), IsEmpty()) << "letting go of a dead reference takes it off the ledger";
}

TEST_F(ReferenceLedgerTest, HoldersAreEnteredUnderTheirOwnersUntilTheyLetGo) {
  const std::size_t before = m_environment->references.HeldCount();
  ASSERT_EQ(Run("Native.Test.Keeper.KeepTable({ Start = function() end })"), "");
  EXPECT_THAT(Held(), ElementsAre("Test.Keeper.KeepTable (table)"));

  static constexpr Site kComponent{"Test.Component", "luaScriptObj"};
  LuaTableRef copy = Keeper::table;
  // The method reference adds two entries, the function and the table it came from, so Held()
  // grows from two to four.
  LuaFunctionRef start = copy.Method("Start");
  EXPECT_THAT(Held(), ElementsAre("Test.Keeper.KeepTable (table)", "Test.Keeper.KeepTable (table)",
                                  "Test.Keeper.KeepTable (function)", "Test.Keeper.KeepTable (table)"))
      << "a copy and a method keep the owner of what they came from";
  copy.SetOwner(kComponent);
  start.SetOwner(kComponent);
  EXPECT_THAT(Held(), ElementsAre("Test.Keeper.KeepTable (table)", "Test.Component.luaScriptObj (table)",
                                  "Test.Component.luaScriptObj (function)", "Test.Component.luaScriptObj (table)"));

  LuaTableRef moved = std::move(copy);
  // Four is the kept table, the moved copy, and the function and table behind start.
  EXPECT_EQ(m_environment->references.HeldCount(), before + 4) << "a move takes no reference";
  start.Reset();
  moved.Reset();
  Keeper::table.Reset();
  EXPECT_EQ(m_environment->references.HeldCount(), before);
  EXPECT_THAT(Held(), IsEmpty());
}

}  // namespace
}  // namespace coil::Script::Testing
