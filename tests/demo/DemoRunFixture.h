/*
 * Starts the packed demo inside the test process and takes it down again, so that derived tests
 * can step frames and run Lua chunks against the live game. Setup publishes process-wide options,
 * paths, classes and scripts before it builds and starts the run; teardown destroys the run before
 * the script environment it uses.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/GameDescription.h"
#include "app/GameRun.h"
#include "app/GameScripts.h"
#include "app/StartScene.h"
#include "engine/AppPaths.h"
#include "engine/EngineLog.h"
#include "script/host/CSLuaBridge.h"
#include "support/TempFolder.h"

namespace coil::test {

constexpr double kDemoFrameTime = 1.0 / 60.0;

// The packed demo game started in this process as coil starts it, so that a
// test can reach the engine and the script environment: headless, seed 5.
class DemoRunFixture : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::is_regular_file(std::filesystem::path(COIL_DEMO_GAME_DIR) / "game.json")) {
      GTEST_SKIP() << "the packed demo game is missing (build the target coil_demo_game)";
    }
    std::string error;
    std::optional<GameDescription> game = GameDescription::Read(COIL_DEMO_GAME_DIR, error);
    ASSERT_TRUE(game) << error;
    m_game = std::move(*game);
    // Must come before the run is built from m_game, or a subclass's edits would not reach it.
    EditOptions(m_game.optionsJson);
    AppOptions options;
    options.display = AppOptions::Display::Headless;
    options.seed = 5;
    options.dataPath = m_data.Path().string();
    ASSERT_EQ(PrepareAppOptions(options), "");
    AppOptions::SetCurrent(options);
    StartScene::SetPaths(COIL_DEMO_GAME_DIR, options.dataPath);
    StartScene::RegisterGameClasses();
    GameScripts::Install(COIL_DEMO_GAME_DIR);
    EngineLog::SetDefaultSinkEnabled(false);
    run = std::make_unique<GameRun>(AppOptions::Current(), m_game);
    // A negative result counts as started; zero or more fails the test.
    ASSERT_LT(run->Start(), 0) << "the demo did not start";
  }

  void TearDown() override {
    // Goes first so that scripts' OnDestroy still finds its environment. Teardown also follows a
    // skipped or failed setup, where run may be null and this does nothing.
    run.reset();
    CSLuaBridge::Dispose();
    CSLuaBridge::SetScriptLoader({});
    EngineLog::SetDefaultSinkEnabled(true);
    AppPaths::Reset();
  }

  // A held token outlives its environment, so tests can query it after a reset; call again for the
  // new one.
  static std::shared_ptr<const Script::EnvToken> Environment() { return CSLuaBridge::luaEnv()->State().Token(); }
  static bool Run(const std::string& chunk) { return CSLuaBridge::luaEnv()->DoString(chunk, "test"); }
  static bool Reset() { return Run("Native.CSLuaEnvComponent.Create():ResetLuaEnvAndLoadScene('start', '')"); }

  // Changes the game.json options before the start.
  virtual void EditOptions(std::string& optionsJson) { (void)optionsJson; }

  std::unique_ptr<GameRun> run;

private:
  TempFolder m_data;
  GameDescription m_game;
};

}  // namespace coil::test
