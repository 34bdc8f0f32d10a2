// The whole headless frame of the coil executable at 1280 x 720, split into
// its stages by the app's own FrameStageTimer (fixed steps, update, the
// after-update pass, render), reported per frame in milliseconds and as
// shares of the frame:
//
//   StartScene    the start scene as coil builds it, without a script
//                 component: RUV with the UI camera, the root canvas, the
//                 console and the (hidden) frame-rate label, the world camera
//                 and `main`;
//   DefaultGame   the embedded default game as coil starts it: its entry
//                 script and whatever that builds (the demo match once its
//                 scripts are in), after a second of warm-up frames. The game
//                 is started once and keeps running across repetitions: the
//                 script environment is made once per process.
//   DefaultGameSdlSoftware
//                 the baseline: the same game, drawn through SDL's software
//                 renderer instead of Coil's rasteriser.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FrameStages.h"
#include "app/GameDescription.h"
#include "app/GameLocator.h"
#include "app/GameRun.h"
#include "app/GameScripts.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "render/HeadlessTarget.h"
#include "script/host/CSLuaBridge.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kWarmUpFrames = 60;

void RunFrames(benchmark::State& state, coil::Engine& engine, coil::FrameStageTimer& timer) {
  const auto* renderer = dynamic_cast<const coil::SdlRenderer*>(timer.TimedRenderer());
  for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrameTime);
  const coil::RenderStats before = renderer != nullptr ? renderer->Stats() : coil::RenderStats{};
  std::array<double, coil::FrameStageTimer::kStageCount> totals{};
  std::vector<double> frameSeconds;
  frameSeconds.reserve(1 << 16);
  for (auto _ : state) {
    timer.BeginFrame();
    engine.RunFrame(kFrameTime);
    timer.EndFrame();
    for (std::size_t i = 0; i < totals.size(); ++i) totals[i] += timer.LastStages()[i];
    if (frameSeconds.size() < frameSeconds.capacity()) frameSeconds.push_back(timer.LastFrameSeconds());
  }
  std::sort(frameSeconds.begin(), frameSeconds.end());
  if (!frameSeconds.empty()) state.counters["median_ms"] = frameSeconds[frameSeconds.size() / 2] * 1000.0;
  const double frames = static_cast<double>(state.iterations());
  const coil::RenderStats after = renderer != nullptr ? renderer->Stats() : coil::RenderStats{};
  state.counters["sprites"] = after.spritesDrawn;
  state.counters["ui_elements"] = after.uiElementsDrawn;
  state.counters["draws"] = static_cast<double>(after.drawCalls - before.drawCalls) / frames;
  state.counters["pixels"] = static_cast<double>(after.rasterPixels - before.rasterPixels) / frames;
  state.counters["quads"] = static_cast<double>(after.rasterQuads - before.rasterQuads) / frames;
  state.counters["copied_quads"] = static_cast<double>(after.rasterCopiedQuads - before.rasterCopiedQuads) / frames;
  double all = 0.0;
  for (const double stage : totals) all += stage;
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const std::string name = coil::FrameStageTimer::kStageNames[i];
    state.counters[name + "_ms"] = totals[i] * 1000.0 / frames;
    state.counters[name + "_share"] = all > 0.0 ? totals[i] / all : 0.0;
  }
}

void BM_HeadlessFrame_StartScene(benchmark::State& state) {
  coil::StartScene::RegisterGameClasses();
  coil::Engine engine;
  engine.GetInput().SetScreenSize(kWidth, kHeight);
  coil::FrameStageTimer timer(engine);
  coil::HeadlessTarget target(kWidth, kHeight);
  timer.SetRenderer(&target.Renderer());
  coil::StartScene::Register(engine, {});
  engine.LoadScene(coil::StartScene::kSceneName);
  RunFrames(state, engine, timer);
  timer.SetRenderer(nullptr);
}
BENCHMARK(BM_HeadlessFrame_StartScene)->Unit(benchmark::kMillisecond);

struct DefaultGame {
  coil::GameDescription game;
  std::unique_ptr<coil::GameRun> run;
  std::string error;
  // Whether the start scene was loaded, which makes the script environment.
  bool started = false;
};
std::unique_ptr<DefaultGame> g_defaultGame;

DefaultGame& StartDefaultGame() {
  if (g_defaultGame) return *g_defaultGame;
  g_defaultGame = std::make_unique<DefaultGame>();
  DefaultGame& started = *g_defaultGame;
  const std::optional<std::filesystem::path> folder = coil::GameLocator::FindDefaultGame();
  std::optional<coil::GameDescription> game = folder ? coil::GameDescription::Read(*folder, started.error)
                                                     : std::nullopt;
  if (!folder) started.error = "the default game was not found";
  if (!game) return started;
  started.game = std::move(*game);
  coil::AppOptions options;
  options.display = coil::AppOptions::Display::Headless;
  coil::AppOptions::SetCurrent(options);
  coil::StartScene::SetPaths(*folder, "");
  coil::StartScene::RegisterGameClasses();
  coil::GameScripts::Install(*folder);
  started.run = std::make_unique<coil::GameRun>(coil::AppOptions::Current(), started.game);
  started.started = true;
  if (started.run->Start() >= 0) {
    started.run.reset();
    started.error = "the default game did not start (run coil to see why)";
  }
  return started;
}

void BM_HeadlessFrame_DefaultGame(benchmark::State& state) {
  // The game's own log lines would drown the report.
  coil::EngineLog::SetDefaultSinkEnabled(false);
  DefaultGame& game = StartDefaultGame();
  if (game.run) {
    state.SetLabel(game.game.name);
    RunFrames(state, game.run->GetEngine(), game.run->Timer());
  } else {
    state.SkipWithError(game.error.c_str());
  }
  coil::EngineLog::SetDefaultSinkEnabled(true);
}
BENCHMARK(BM_HeadlessFrame_DefaultGame)->Unit(benchmark::kMillisecond);

// The baseline: the same game drawn through SDL's software renderer.
void BM_HeadlessFrame_DefaultGameSdlSoftware(benchmark::State& state) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  DefaultGame& game = StartDefaultGame();
  if (game.run) {
    state.SetLabel(game.game.name);
    coil::FrameStageTimer& timer = game.run->Timer();
    coil::IRenderer* own = timer.TimedRenderer();
    coil::RenderSettings settings;
    settings.softwareRaster = false;
    coil::HeadlessTarget sdl(kWidth, kHeight, settings);
    timer.SetRenderer(&sdl.Renderer());
    RunFrames(state, game.run->GetEngine(), timer);
    timer.SetRenderer(own);
  } else {
    state.SkipWithError(game.error.c_str());
  }
  coil::EngineLog::SetDefaultSinkEnabled(true);
}
BENCHMARK(BM_HeadlessFrame_DefaultGameSdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The game goes before the script environment that holds its tables.
  const bool started = g_defaultGame && g_defaultGame->started;
  g_defaultGame.reset();
  if (started) coil::CSLuaBridge::Dispose();
  return 0;
}
