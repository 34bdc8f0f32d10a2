/*
 * Runs the coil executable as a child process with --new and judges it by exit code, messages and
 * the files it leaves. The good cases end with exit code 0 and a game.json, and the first of them
 * also plays the written game headless. The refusals end with exit code 2 and must leave the disk
 * as it was. Targets, run data and captured output all lie in one temporary folder per test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TinyGame.h"

namespace coil::test {
namespace {

namespace fs = std::filesystem;

// Stands apart from TinyGame, whose constructor writes a ready game, because here coil itself has
// to make the game folder.
class AppNewGame : public ::testing::Test {
protected:
  CoilResult Coil(std::vector<std::string> args) { return RunCoil(args, folder / "scratch"); }
  std::string Path(const std::string& relative) const { return (folder / relative).string(); }

  // GoogleTest builds a new fixture for each test, so "mygame" in one test never meets the
  // "mygame" of another.
  TempFolder folder;
};

// What the starter game is made of, and that it runs as it was written.
TEST_F(AppNewGame, WritesAStarterGameThatRunsAtOnce) {
  const CoilResult made = Coil({"--new", Path("mygame")});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(Contains(made.out, "run it with: coil " + Path("mygame"))) << made.out;
  for (const char* file : {"game.json", "LuaScripts/engine/LuaCSBridge.lua", "LuaScripts/game/Main.lua",
                           "Resources/Templates/Star.prefab", "Resources/Sprites/star.png",
                           "Resources/Sprites/star.png.json"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / "mygame" / file)) << file;
  }
  EXPECT_EQ(PngSize(folder / "mygame/Resources/Sprites/star.png"), std::make_pair(64u, 64u));

  // With --fail-on-script-error a script error would turn the exit code nonzero, so exit code 0
  // already vouches for the starter scripts. The data path lies beside the game, not inside it.
  const CoilResult run = Coil({Path("mygame"), "--headless", "--frames", "30", "--fail-on-script-error",
                               "--data-path", Path("data"), "--screenshot", Path("end.png")});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "the star is out")) << run.out;
  EXPECT_TRUE(Contains(run.out, "coil: script errors: 0")) << run.out;
}

TEST_F(AppNewGame, AnEmptyExistingFolderIsFilled) {
  fs::create_directories(folder / "empty");
  const CoilResult made = Coil({"--new", Path("empty")});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(fs::is_regular_file(folder / "empty/game.json"));
}

// Nothing of an existing folder's content is overwritten, nor anything added.
TEST_F(AppNewGame, RefusesWhatIsNoNewOrEmptyFolder) {
  folder.Write("busy/notes.txt", "mine");
  folder.Write("plain-file", "mine");
  // The error is compared as a whole, newline included, so extra output on standard error fails
  // the case as well.
  struct Case {
    std::string target;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"busy", "coil: --new needs a new or empty folder, and '" + Path("busy") + "' is not empty\n"},
      {"plain-file", "coil: --new needs a folder, and '" + Path("plain-file") + "' is a file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const CoilResult made = Coil({"--new", Path(c.target)});
    EXPECT_EQ(made.exitCode, 2);
    EXPECT_EQ(made.err, c.error);
  }
  // Checked after both runs: exit code 2 alone would not show that the old content survived.
  EXPECT_EQ(TempFolder::Read(folder / "busy/notes.txt"), "mine");
  EXPECT_FALSE(fs::exists(folder / "busy/game.json"));
  EXPECT_EQ(TempFolder::Read(folder / "plain-file"), "mine");
}

TEST_F(AppNewGame, TakesNoGameFolderToRun) {
  const CoilResult made = Coil({"--new", Path("mygame"), Path("other")});
  EXPECT_EQ(made.exitCode, 2);
  EXPECT_TRUE(Contains(made.err, "--new writes a game folder, it runs none")) << made.err;
  // The first path would have been a valid target, so its absence shows that the arguments are
  // refused before anything is written.
  EXPECT_FALSE(fs::exists(folder / "mygame"));
}

}  // namespace
}  // namespace coil::test
