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
//                 renderer instead of Coil's rasteriser;
//   DefaultGameAgainstBlit
//                 the game's whole frame against SDL's own blitter writing
//                 the same pixel budget, frame by frame in turns: a full-
//                 screen floor of opaque tiles, then as many pixels of soft
//                 sprites (alpha blended, unscaled, unturned) as the frame's
//                 own draws wrote beyond one screen; medians and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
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
  state.counters["ui_rebuilt"] = after.uiElementsRebuilt;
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

// What SDL's blitter does with a frame's pixel budget at its best.
class BlitBaseline {
public:
  static constexpr int kTile = 80;
  static constexpr int kSprite = 36;

  BlitBaseline()
      : m_target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        m_tile(SDL_CreateRGBSurfaceWithFormat(0, kTile, kTile, 32, SDL_PIXELFORMAT_ARGB8888)),
        m_sprite(SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, 32, SDL_PIXELFORMAT_ARGB8888)) {
    auto* tile = static_cast<std::uint32_t*>(m_tile->pixels);
    for (int i = 0; i < kTile * kTile; ++i) tile[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    auto* sprite = static_cast<std::uint32_t*>(m_sprite->pixels);
    for (int y = 0; y < kSprite; ++y) {
      for (int x = 0; x < kSprite; ++x) {
        const double d = std::hypot(x + 0.5 - kSprite / 2.0, y + 0.5 - kSprite / 2.0) / (kSprite / 2.0);
        const auto alpha = static_cast<std::uint32_t>(std::clamp((1.0 - d) * 8.0, 0.0, 1.0) * 255.0);
        sprite[y * kSprite + x] = alpha << 24 | 0x3080C0u;
      }
    }
    SDL_SetSurfaceBlendMode(m_tile, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(m_sprite, SDL_BLENDMODE_BLEND);
  }
  ~BlitBaseline() {
    SDL_FreeSurface(m_sprite);
    SDL_FreeSurface(m_tile);
    SDL_FreeSurface(m_target);
  }
  BlitBaseline(const BlitBaseline&) = delete;
  BlitBaseline& operator=(const BlitBaseline&) = delete;

  void Draw(std::uint64_t pixels) {
    for (int y = 0; y < kHeight; y += kTile) {
      for (int x = 0; x < kWidth; x += kTile) {
        SDL_Rect at{x, y, kTile, kTile};
        SDL_BlitSurface(m_tile, nullptr, m_target, &at);
      }
    }
    const std::uint64_t screen = static_cast<std::uint64_t>(kWidth) * kHeight;
    const std::uint64_t sprites = pixels > screen ? (pixels - screen) / (kSprite * kSprite) : 0;
    for (std::uint64_t i = 0; i < sprites; ++i) {
      SDL_Rect at{static_cast<int>(i * 211 % (kWidth - kSprite)), static_cast<int>(i * 97 % (kHeight - kSprite)),
                  kSprite, kSprite};
      SDL_BlitSurface(m_sprite, nullptr, m_target, &at);
    }
    benchmark::DoNotOptimize(m_target->pixels);
  }

private:
  SDL_Surface* m_target;
  SDL_Surface* m_tile;
  SDL_Surface* m_sprite;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

void BM_HeadlessFrame_DefaultGameAgainstBlit(benchmark::State& state) {
  coil::EngineLog::SetDefaultSinkEnabled(false);
  DefaultGame& game = StartDefaultGame();
  const auto* renderer = game.run ? dynamic_cast<const coil::SdlRenderer*>(game.run->Timer().TimedRenderer()) : nullptr;
  if (renderer != nullptr) {
    state.SetLabel(game.game.name);
    coil::Engine& engine = game.run->GetEngine();
    BlitBaseline baseline;
    std::vector<double> frames, blits;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
      const std::uint64_t before = renderer->Stats().rasterPixels;
      const Clock::time_point start = Clock::now();
      engine.RunFrame(kFrameTime);
      const Clock::time_point middle = Clock::now();
      baseline.Draw(renderer->Stats().rasterPixels - before);
      const Clock::time_point end = Clock::now();
      frames.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
      blits.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
    }
    const double frame = Median(frames), blit = Median(blits);
    state.counters["frame_ms"] = frame;
    state.counters["sdl_blit_ms"] = blit;
    state.counters["ratio"] = blit > 0.0 ? frame / blit : 0.0;
  } else {
    state.SkipWithError(game.run ? "the game is not drawn by Coil's renderer" : game.error.c_str());
  }
  coil::EngineLog::SetDefaultSinkEnabled(true);
}
BENCHMARK(BM_HeadlessFrame_DefaultGameAgainstBlit)->Unit(benchmark::kMillisecond);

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
