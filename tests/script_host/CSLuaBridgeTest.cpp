/*
 * Exercises the life cycle of the Lua environment behind CSLuaBridge and the way require finds
 * scripts in it. The bridge is reached through static calls: Init fills it when it is empty,
 * ReStart replaces the environment, and Dispose clears it along with the three entry points the
 * bootstrap script defines. Most tests supply scripts through the fixture and then look at
 * results, load counts and collected errors. The last two set an empty loader, so that scripts
 * come from enciphered files in the update folder instead. A loader must be set before the Init or
 * ReStart that is to use it, since the bootstrap is fetched at that point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "HostFixture.h"
#include "engine/AppPaths.h"
#include "res/DecryptionLua.h"
#include "res/ResComponents.h"
#include "support/ResourceFolders.h"

namespace coil::test {
namespace {

using ::testing::HasSubstr;

class CSLuaBridgeTest : public HostFixture {};

// Gives the address of the token of the environment the function belongs to. It serves only for
// comparison and may outlast the token, so it must not be dereferenced.
const void* EnvironmentOf(const CSLuaBridge::NewLuaComponentDelegate& function) {
  return Script::IdentityOf(function).environment;
}

TEST_F(CSLuaBridgeTest, BootstrapDefinesTheThreeEntryPoints) {
  ASSERT_NE(CSLuaBridge::luaEnv(), nullptr);
  ASSERT_TRUE(CSLuaBridge::NewLuaComponent());
  ASSERT_TRUE(CSLuaBridge::GetComponentName());
  ASSERT_TRUE(CSLuaBridge::IsKindOf());

  AddScript("game.Plain", "return class()");
  AddScript("game.Touchy", "local C = class() C.nativeComponent = 'LuaInputGestureComponent' return C");
  // A class that names no nativeComponent gets the default, LuaComponent; the second script
  // overrides it.
  EXPECT_EQ(CSLuaBridge::GetComponentName()("game.Plain"), "LuaComponent");
  EXPECT_EQ(CSLuaBridge::GetComponentName()("game.Touchy"), "LuaInputGestureComponent");
  // The message is evaluated only when the check fails, that is when errors has an element, so
  // front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CSLuaBridgeTest, RequireFindsOnlyWhatTheLoaderServes) {
  // A module file in the working directory must not be reachable: only the
  // built-in modules and the loader resolve names.
  const std::string module = "coil_working_directory_probe";
  { std::ofstream(module + ".lua") << "return 42"; }
  // Stock Lua has four searchers, two more than here: those that follow package.path and
  // package.cpath are gone.
  EXPECT_EQ(Eval<int>("#package.searchers"), 2);
  // Joined, the two strings are empty only if each of them is.
  EXPECT_EQ(Eval<std::string>("package.path .. package.cpath"), "");
  EXPECT_FALSE(Eval<bool>("pcall(require, '" + module + "')"));
  // The expectations above do not end the test when they fail, so the probe file is removed either
  // way.
  std::remove((module + ".lua").c_str());
  EXPECT_TRUE(Eval<bool>("type(require('rapidjson')) == 'table'"));
}

TEST_F(CSLuaBridgeTest, SecondInitCreatesAndFetchesNothing) {
  LuaEnv* env = CSLuaBridge::luaEnv();
  // Identity rather than mere presence is compared: a bootstrap run a second time would define new
  // functions that work just as well.
  const Script::FunctionIdentity entry = Script::IdentityOf(CSLuaBridge::NewLuaComponent());
  CSLuaBridge::Init();
  EXPECT_EQ(CSLuaBridge::luaEnv(), env);
  EXPECT_EQ(Script::IdentityOf(CSLuaBridge::NewLuaComponent()), entry);
  EXPECT_EQ(LoadCount(CSLuaBridge::kBootstrapModule), 1);
}

TEST_F(CSLuaBridgeTest, ReStartRunsTheBootstrapAgainInANewEnvironment) {
  // Held, so that the new environment's token cannot take the old one's address.
  const std::shared_ptr<Script::EnvToken> old = CSLuaBridge::luaEnv()->State().Token();
  const void* oldEnvironment = EnvironmentOf(CSLuaBridge::NewLuaComponent());
  ASSERT_EQ(oldEnvironment, old.get());
  CSLuaBridge::ReStart();
  // The shared pointer keeps only the token in memory, not the environment, so the token can still
  // be asked after the restart.
  EXPECT_FALSE(old->IsAlive());
  EXPECT_EQ(LoadCount(CSLuaBridge::kBootstrapModule), 2);
  ASSERT_TRUE(CSLuaBridge::NewLuaComponent());
  EXPECT_NE(EnvironmentOf(CSLuaBridge::NewLuaComponent()), oldEnvironment);
  EXPECT_EQ(EnvironmentOf(CSLuaBridge::NewLuaComponent()), CSLuaBridge::luaEnv()->State().Token().get());
}

TEST_F(CSLuaBridgeTest, DisposeClearsEntryPointsAndEnvironment) {
  CSLuaBridge::Dispose();
  EXPECT_EQ(CSLuaBridge::luaEnv(), nullptr);
  EXPECT_FALSE(CSLuaBridge::NewLuaComponent());
  EXPECT_FALSE(CSLuaBridge::GetComponentName());
  EXPECT_FALSE(CSLuaBridge::IsKindOf());
}

struct BrokenBootstrap {
  const char* name;
  // Without a value, the loader reports the bootstrap as not found; otherwise this is the script
  // text it serves.
  std::optional<std::string> source;
  const char* reported;
};

class BrokenBootstrapTest : public CSLuaBridgeTest, public ::testing::WithParamInterface<BrokenBootstrap> {};

TEST_P(BrokenBootstrapTest, LeavesALiveEnvironmentWithoutEntryPointsUntilReStart) {
  const BrokenBootstrap& param = GetParam();
  // Init does nothing while an environment exists, so the fixture's working one has to go first.
  CSLuaBridge::Dispose();
  CSLuaBridge::SetScriptLoader([&](const std::string& module) -> std::optional<LuaEnv::Bytes> {
    if (module != CSLuaBridge::kBootstrapModule || !param.source) return std::nullopt;
    return LuaEnv::Bytes(param.source->begin(), param.source->end());
  });
  CSLuaBridge::Init();
  ASSERT_NE(CSLuaBridge::luaEnv(), nullptr);
  EXPECT_FALSE(CSLuaBridge::NewLuaComponent());
  EXPECT_FALSE(CSLuaBridge::IsKindOf());
  // Either channel will do, because a script that is missing and one that fails need not be
  // reported the same way.
  EXPECT_TRUE(HasErrorContaining(param.reported) || HasLogContaining(param.reported))
      << (errors.empty() ? "" : errors.front());

  // Init does not retry; ReStart does.
  const std::string fixed = "function CSCallLua_NewLuaComponent() return {} end";
  // Serves the same text for whatever module is asked for, which is enough because this bootstrap
  // requires nothing.
  CSLuaBridge::SetScriptLoader([&](const std::string&) { return LuaEnv::Bytes(fixed.begin(), fixed.end()); });
  CSLuaBridge::Init();
  // The failed bootstrap left an environment behind, so Init regards its work as done and the
  // repaired script is not run.
  EXPECT_FALSE(CSLuaBridge::NewLuaComponent());
  CSLuaBridge::ReStart();
  EXPECT_TRUE(CSLuaBridge::NewLuaComponent());
  EXPECT_FALSE(CSLuaBridge::GetComponentName()) << "a global the bootstrap leaves out stays absent";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenBootstrapTest,
                         ::testing::Values(BrokenBootstrap{"Missing", std::nullopt,
                                                           "LuaScripts/engine/LuaCSBridge.lua"},
                                           BrokenBootstrap{"Raises", "local x = nil\nx.y = 1", "engine.LuaCSBridge:2:"},
                                           BrokenBootstrap{"DoesNotCompile", "function (", "engine.LuaCSBridge:1:"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CSLuaBridgeTest, BuiltinModulesComeBeforeTheLoader) {
  AddScript("rapidjson", "error('the loader was asked for a built-in module')");
  AddScript("pb", "error('the loader was asked for a built-in module')");
  EXPECT_TRUE(Run("assert(require('rapidjson').encode({1, 2}) == '[1,2]') assert(type(require('pb')) == 'table')"));
  EXPECT_EQ(LoadCount("rapidjson"), 0);
  EXPECT_EQ(LoadCount("pb"), 0);
}

TEST_F(CSLuaBridgeTest, RequireRunsLoadedScriptsUnderTheirModuleName) {
  AddScript("game.util", "local M = {} function M.fail() error('bad move') end return M");
  // util is deliberately a global, so that the separate chunk run further down can still reach it.
  // The second require must return the same table, and the load count of 1 shows it came from
  // package.loaded.
  EXPECT_TRUE(Run("util = require('game.util') assert(require('game.util') == util)"));
  EXPECT_EQ(LoadCount("game.util"), 1);
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("util.fail()", "test"));
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("game.util:1: bad move"));
  EXPECT_THAT(errors.back(), HasSubstr("stack traceback:"));
}

TEST_F(CSLuaBridgeTest, MissingModuleReportsTheLoadersReason) {
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("require('game.nowhere')", "test"));
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("module 'game.nowhere' not found:"));
  // Dots in the module name become folder separators, so game.nowhere is looked for as
  // LuaScripts/game/nowhere.lua.
  EXPECT_THAT(errors.back(), HasSubstr("no script 'LuaScripts/game/nowhere.lua' in the game's resources"));
}

TEST_F(CSLuaBridgeTest, ModuleThatDoesNotCompileIsAnErrorOfRequire) {
  AddScript("game.broken", "return {");
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("require('game.broken')", "test"));
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("error loading module 'game.broken'"));
  EXPECT_THAT(errors.back(), HasSubstr("game.broken:1:"));
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string
// rather than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The start value goes only to the cipher. The tests use several of them and tell the loading side
// none, so the enciphered bytes must suffice to recover the text.
std::string Enciphered(std::string_view plain, std::uint8_t start) {
  const auto bytes = DecryptionLua::EncryptionByteArray(
      std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), start);
  return {bytes.begin(), bytes.end()};
}

TEST_F(CSLuaBridgeTest, RequireFindsEncipheredUpdateFolderScriptsThroughTheResourceManager) {
  ResourceFolders folders;
  RegisterResComponents();
  engine.CreateNode("RUV")->SetPersistent();
  const std::string bootstrap = ReadFile(COIL_SOURCE_DIR "/games/demo/LuaScripts/engine/LuaCSBridge.lua");
  folders.WriteUpdate("LuaScripts/engine/LuaCSBridge.lua", Enciphered(bootstrap, 7));
  // The text begins with a UTF-8 byte order mark, which Lua does not accept when compiling from
  // memory, so it has to be dropped between deciphering and compiling.
  folders.WriteUpdate("LuaScripts/game/rules.lua", Enciphered("\xEF\xBB\xBFreturn { lives = 3 }", 200));

  // An empty loader hands the lookup to the resource manager. The files are written beforehand
  // because ReStart fetches the bootstrap at once.
  CSLuaBridge::SetScriptLoader({});
  CSLuaBridge::ReStart();
  ASSERT_TRUE(CSLuaBridge::NewLuaComponent()) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(Eval<int>("require('game.rules').lives"), 3);
  EXPECT_FALSE(CSLuaBridge::luaEnv()->DoString("require('game.gone')", "test"));
  EXPECT_THAT(errors.back(), HasSubstr("module 'game.gone' not found"));
}

// Modules load once per environment (package.loaded); a reset makes a new
// environment, so a script updated in the meantime is the new one after it.
TEST_F(CSLuaBridgeTest, AfterAResetRequireLoadsTheScriptAsTheUpdateFolderNowHasIt) {
  ResourceFolders folders;
  RegisterResComponents();
  engine.CreateNode("RUV")->SetPersistent();
  engine.RegisterScene("next", [](Engine&) {});
  const std::string bootstrap = ReadFile(COIL_SOURCE_DIR "/games/demo/LuaScripts/engine/LuaCSBridge.lua");
  folders.WriteUpdate("LuaScripts/engine/LuaCSBridge.lua", Enciphered(bootstrap, 7));
  folders.WriteUpdate("LuaScripts/game/rules.lua", Enciphered("return { version = 1 }", 11));
  CSLuaBridge::SetScriptLoader({});
  CSLuaBridge::ReStart();
  ASSERT_EQ(Eval<int>("require('game.rules').version"), 1);

  // Overwrites the file while version 1 is loaded; the next check shows that the change alone has
  // no effect.
  folders.WriteUpdate("LuaScripts/game/rules.lua", Enciphered("return { version = 2 }", 12));
  EXPECT_EQ(Eval<int>("require('game.rules').version"), 1) << "the environment keeps the module it loaded";
  CSLuaEnvComponent::Create()->ResetLuaEnvAndLoadScene("next", "");
  // Runs one frame between the request and the check, giving the reset and the scene change a
  // chance to happen.
  engine.RunFrame(0.02);
  EXPECT_EQ(Eval<int>("require('game.rules').version"), 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace coil::test
