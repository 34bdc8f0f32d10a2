#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptWatcher.h"
#include "support/TempFolder.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;

// Polls until a walk has finished, that is at most once per entry and once more.
bool ChangedAfterAWalk(ScriptWatcher& watcher, std::size_t entries) {
  bool changed = false;
  for (std::size_t i = 0; i <= entries / ScriptWatcher::kEntriesPerPoll + 1; ++i) changed = watcher.Poll() || changed;
  return changed;
}

class ScriptWatcherTest : public ::testing::Test {
protected:
  ScriptWatcherTest() {
    folder.Write("LuaScripts/game/Main.lua", "return {}");
    folder.Write("LuaScripts/game/Hud.lua", "return {}");
    folder.Write("LuaScripts/notes.txt", "not a script");
  }
  fs::path Scripts() const { return folder / "LuaScripts"; }

  TempFolder folder;
};

TEST_F(ScriptWatcherTest, WhatCountsAsAChange) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> change;
    bool changed;
  };
  const std::vector<Case> cases = {
      {"nothing", [](const TempFolder&) {}, false},
      {"a script written", [](const TempFolder& f) { f.Write("LuaScripts/game/Main.lua", "return { v = 2 }"); }, true},
      {"a script added", [](const TempFolder& f) { f.Write("LuaScripts/game/New.lua", "return {}"); }, true},
      {"a script removed", [](const TempFolder& f) { fs::remove(f / "LuaScripts/game/Hud.lua"); }, true},
      {"another file written", [](const TempFolder& f) { f.Write("LuaScripts/notes.txt", "changed notes"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptWatcher watcher(Scripts());
    c.change(folder);
    EXPECT_EQ(ChangedAfterAWalk(watcher, 8), c.changed);
    // Told once: the next walk compares with the changed state.
    EXPECT_FALSE(ChangedAfterAWalk(watcher, 8));
  }
}

// A walk looks at a bounded number of entries per poll, so a big folder's
// change shows only once the walk that saw it is complete.
TEST_F(ScriptWatcherTest, ABigFolderIsWalkedOverSeveralPolls) {
  const std::size_t scripts = 3 * ScriptWatcher::kEntriesPerPoll;
  for (std::size_t i = 0; i < scripts; ++i) folder.Write("LuaScripts/many/S" + std::to_string(i) + ".lua", "");
  ScriptWatcher watcher(Scripts());
  folder.Write("LuaScripts/game/Main.lua", "return { v = 3 }");
  EXPECT_FALSE(watcher.Poll());
  EXPECT_FALSE(watcher.Poll());
  EXPECT_TRUE(ChangedAfterAWalk(watcher, scripts));
}

TEST_F(ScriptWatcherTest, AFolderThatAppearsLaterIsWatchedToo) {
  ScriptWatcher watcher(folder / "Later");
  EXPECT_FALSE(ChangedAfterAWalk(watcher, 1));
  folder.Write("Later/game/Main.lua", "return {}");
  EXPECT_TRUE(ChangedAfterAWalk(watcher, 2));
}

}  // namespace
}  // namespace coil::test
