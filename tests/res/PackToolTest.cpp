/*
 * Runs the pack tool's verbs as a command line would and checks the exit status, the messages and
 * the files left behind. Enciphered output is turned back with DecryptionLua, the class the game's
 * side uses, rather than with the tool alone. The tests expect status 0 for success, 1 for work
 * that failed and 2 for wrong usage. The key table in DecryptionLua is shared by the whole
 * process, so a test that replaces it has to reset it.
 */
#include "PackTool.h"

#include <gtest/gtest.h>

#include <numeric>

#include "PackToolRun.h"
#include "res/DecryptionLua.h"
#include "res/ZipUtility.h"
#include "support/EngineLogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace coil {
namespace {

using test::Pack;

std::vector<std::uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Works with the key table that DecryptionLua holds at the moment of the call, which the key file
// test below relies on.
std::string Deciphered(const fs::path& path) {
  const auto bytes = DecryptionLua::DecryptionByteArray(ToBytes(test::TempFolder::Read(path)));
  return {bytes.begin(), bytes.end()};
}

TEST(PackTool, EncipheredScriptsDecipherInTheGame) {
  test::TempFolder folder;
  const std::string script = "local t = {}\nreturn t\n";
  const auto plain = folder.Write("main.lua", script);

  ASSERT_EQ(Pack({"encipher", plain.string(), (folder / "main.bytes").string()}).status, 0);
  // The first byte of the output is the start byte, by default derived from the script's name. The
  // cast matters where char is signed: a stored 250 would otherwise compare as -6.
  EXPECT_EQ(static_cast<std::uint8_t>(test::TempFolder::Read(folder / "main.bytes")[0]),
            PackTool::StartByteFor("main.lua"));
  EXPECT_EQ(Deciphered(folder / "main.bytes"), script);

  ASSERT_EQ(Pack({"encipher", "--start", "250", plain.string(), (folder / "s250.bytes").string()}).status, 0);
  EXPECT_EQ(static_cast<std::uint8_t>(test::TempFolder::Read(folder / "s250.bytes")[0]), 250);
  EXPECT_EQ(Deciphered(folder / "s250.bytes"), script);

  // No --start is given here: the tool takes the 250 from the first byte of the file.
  ASSERT_EQ(Pack({"decipher", (folder / "s250.bytes").string(), (folder / "back.lua").string()}).status, 0);
  EXPECT_EQ(test::TempFolder::Read(folder / "back.lua"), script);
}

TEST(PackTool, TreeEnciphersEveryScriptReproducibly) {
  test::TempFolder folder;
  folder.Write("src/engine/LuaCSBridge.lua", "return {}");
  folder.Write("src/ui/main.lua", "print('ui')");
  folder.Write("src/readme.txt", "not a script");

  // The same tree goes into two folders, so that the outputs can be compared byte for byte.
  for (const char* out : {"out1", "out2"}) {
    const auto result = Pack({"encipher-tree", (folder / "src").string(), (folder / out).string()});
    ASSERT_EQ(result.status, 0) << result.err;
  }
  EXPECT_EQ(Deciphered(folder / "out1/engine/LuaCSBridge.lua"), "return {}");
  EXPECT_EQ(Deciphered(folder / "out1/ui/main.lua"), "print('ui')");
  EXPECT_FALSE(fs::exists(folder / "out1/readme.txt"));
  // Within a tree the start byte comes from the path relative to the source folder, "ui/main.lua",
  // with forward slashes, and not from the bare file name.
  EXPECT_EQ(static_cast<std::uint8_t>(test::TempFolder::Read(folder / "out1/ui/main.lua")[0]),
            PackTool::StartByteFor("ui/main.lua"));
  EXPECT_EQ(test::TempFolder::Read(folder / "out1/ui/main.lua"), test::TempFolder::Read(folder / "out2/ui/main.lua"));
  EXPECT_NE(PackTool::StartByteFor("ui/main.lua"), PackTool::StartByteFor("engine/LuaCSBridge.lua"));
}

TEST(PackTool, KeyFileReplacesTheTableForOneRun) {
  test::TempFolder folder;
  DecryptionLua::KeyTable custom;
  // Counts up from 100 and wraps as a byte does: entry 155 is 255, entry 156 is 0 and the last,
  // entry 255, is 99. Each byte value thus occurs once.
  std::iota(custom.begin(), custom.end(), std::uint8_t{100});
  const auto keyFile = folder.Write("game.key", std::string(custom.begin(), custom.end()));
  const auto plain = folder.Write("a.lua", "return 1");

  ASSERT_EQ(Pack({"encipher", "--key", keyFile.string(), plain.string(), (folder / "a.bytes").string()}).status, 0);
  // The tool puts the default table back when its run ends, so deciphering right after gives
  // something other than the script until the custom table is set here too.
  EXPECT_EQ(DecryptionLua::Key(), DecryptionLua::DefaultKey());
  EXPECT_NE(Deciphered(folder / "a.bytes"), "return 1");
  DecryptionLua::SetKey(custom);
  EXPECT_EQ(Deciphered(folder / "a.bytes"), "return 1");
  // Without the reset the custom table would stay in force for later tests in the same process.
  DecryptionLua::ResetKey();

  const auto shortKey = folder.Write("short.key", "0123");
  const auto result = Pack({"encipher", "--key", shortKey.string(), plain.string(), (folder / "b.bytes").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("exactly 256 bytes"), std::string::npos) << result.err;
}

TEST(PackTool, ZipAndUnzipWithAPasswordFile) {
  test::TempFolder folder;
  test::EngineLogCapture log;
  folder.Write("data/a.txt", "alpha");
  const auto password = folder.Write("pw.txt", "hunter2\n");
  const auto archive = (folder / "data.zip").string();
  ASSERT_EQ(Pack({"zip", "--password-file", password.string(), archive, (folder / "data").string()}).status, 0);
  // An encrypted archive cannot be unpacked without the password, and that counts as a failure
  // (1), not as wrong usage (2).
  EXPECT_EQ(Pack({"unzip", archive, (folder / "nopw").string()}).status, 1);
  ASSERT_EQ(Pack({"unzip", "--password-file", password.string(), archive, (folder / "out").string()}).status, 0);
  // The archive keeps the name of the zipped folder, so a.txt comes out below out/data.
  EXPECT_EQ(test::TempFolder::Read(folder / "out/data/a.txt"), "alpha");
}

TEST(PackTool, BadUsageExitsWithTwo) {
  test::TempFolder folder;
  const auto plain = folder.Write("src/a.lua", "x").string();
  // Besides missing, surplus and unknown arguments: 256 is one more than a byte can hold, "x1" is
  // no number, a trailing --key lacks its value, and the last case puts the output inside the
  // source tree.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"encipher"},
      {"encipher", plain},
      {"encipher", plain, "b", "c"},
      {"encipher", "--nope", plain, "b"},
      {"encipher", "--start", "256", plain, "b"},
      {"encipher", "--start", "x1", plain, "b"},
      {"encipher", plain, "b", "--key"},
      {"zip", "only.zip"},
      {"encipher-tree", (folder / "src").string(), (folder / "src/out").string()},
  };
  for (const auto& arguments : cases) {
    const auto result = Pack(arguments);
    EXPECT_EQ(result.status, 2) << (arguments.empty() ? "(none)" : arguments[0]) << " " << arguments.size();
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_FALSE(fs::exists(folder / "b"));
}

TEST(PackTool, HelpListsEveryVerbAndFailuresExitWithOne) {
  const auto help = Pack({"--help"});
  EXPECT_EQ(help.status, 0);
  // The trailing space keeps "encipher-tree" from passing for "encipher".
  for (const char* verb : {"encipher ", "decipher ", "encipher-tree ", "zip ", "unzip "}) {
    EXPECT_NE(help.out.find(verb), std::string::npos) << verb;
  }
  // The help option is answered before the arguments are counted; zip with too few of them would
  // otherwise end with 2.
  EXPECT_EQ(Pack({"zip", "--help"}).status, 0);

  test::TempFolder folder;
  EXPECT_EQ(Pack({"decipher", (folder / "missing").string(), (folder / "out").string()}).status, 1);
  // An enciphered file begins with its start byte, so an empty one cannot be deciphered at all.
  const auto empty = folder.Write("empty.bytes", "");
  const auto result = Pack({"decipher", empty.string(), (folder / "out").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("no start byte"), std::string::npos);
}

}  // namespace
}  // namespace coil
