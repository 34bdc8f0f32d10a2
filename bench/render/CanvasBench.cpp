// The canvas pass on a lobby screen at 1280 x 720 drawn by the software
// rasteriser: a screen overlay canvas of twelve panels, each a framed image
// with a title, a line of text and three buttons (image and label), and a
// masked list of ten rows (a row image, a name and a score) and a clock:
// 139 graphics drawn.
//
//   CanvasUnchanged   frames in which nothing changes. Frame by frame in
//                     turns with the baseline: the same frame's quads sent
//                     to the batch from a record made once (what the
//                     rasteriser alone costs). Medians and their ratio.
//   CanvasOneText     frames in which one label (a clock) changes its text
//                     every frame, cycling through 60 values.
//   CanvasCooldown    the lobby with a sliced frame, a tiled strip and a
//                     cooldown ring whose radial fill changes every frame,
//                     cycling through 60 amounts.
//   CanvasFollowing   a match's name tips: 30 world-space canvases with a
//                     name each over moving heads, under a main camera that
//                     follows and slowly zooms out, as the demo's does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "support/AllocationCounter.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/CanvasPass.h"
#include "render/FontCache.h"
#include "render/QuadBatch.h"
#include "render/RenderSettings.h"
#include "render/SoftwareRaster.h"
#include "render/TextCache.h"
#include "render/TextureCache.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPanelColumns = 4;
constexpr int kPanelRows = 3;
constexpr int kButtonsPerPanel = 3;
constexpr int kListRows = 10;
constexpr int kWarmUpFrames = 10;
constexpr int kClockValues = 60;

std::shared_ptr<coil::Sprite> PanelSprite(const char* name, coil::Color color) {
  constexpr int kSize = 32;
  auto texture = std::make_shared<coil::Texture>(name, kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool border = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
      texture->SetPixel(x, y, border ? coil::Color::White() : color);
    }
  }
  texture->Apply();
  return coil::Sprite::Whole(texture, 100);
}

coil::Node* AddRect(coil::Engine& engine, coil::Node* parent, const char* name, coil::Vector2 position,
                    coil::Vector2 size) {
  coil::Node* node = engine.CreateNode(name, parent);
  auto* rect = node->AddComponent<coil::UI::RectTransform>();
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return node;
}

coil::UI::Text* AddLabel(coil::Engine& engine, coil::Node* parent, coil::Vector2 position, coil::Vector2 size,
                         std::string text, int fontSize) {
  auto* label = AddRect(engine, parent, "label", position, size)->AddComponent<coil::UI::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  return label;
}

// The lobby; returns the clock label.
coil::UI::Text* BuildLobby(coil::Engine& engine) {
  coil::Node* root = engine.CreateNode("UIRoot");
  auto* rootRect = root->AddComponent<coil::UI::RectTransform>();
  rootRect->SetPivot({0, 0});
  rootRect->SetSizeDelta({kWidth, kHeight});
  root->AddComponent<coil::Canvas>()->SetMode(coil::Canvas::RenderMode::ScreenSpaceOverlay);
  const auto panel = PanelSprite("panel", {0.15f, 0.2f, 0.35f, 0.9f});
  const auto button = PanelSprite("button", {0.2f, 0.6f, 0.3f, 1.0f});
  const auto row = PanelSprite("row", {0.3f, 0.3f, 0.3f, 0.8f});
  for (int i = 0; i < kPanelColumns * kPanelRows; ++i) {
    const coil::Vector2 at{-480.0f + 240.0f * static_cast<float>(i % kPanelColumns),
                           200.0f - 200.0f * static_cast<float>(i / kPanelColumns)};
    coil::Node* node = AddRect(engine, root, "panel", at, {220, 180});
    node->AddComponent<coil::UI::Image>()->SetSprite(panel);
    AddLabel(engine, node, {0, 65}, {200, 30}, "Room " + std::to_string(i + 1), 22);
    AddLabel(engine, node, {0, 30}, {200, 24}, "Players 7 of 10", 16);
    for (int b = 0; b < kButtonsPerPanel; ++b) {
      coil::Node* buttonNode = AddRect(engine, node, "button", {-70.0f + 70.0f * static_cast<float>(b), -50}, {64, 36});
      buttonNode->AddComponent<coil::UI::Image>()->SetSprite(button);
      AddLabel(engine, buttonNode, {0, 0}, {60, 30}, b == 0 ? "Join" : b == 1 ? "Watch" : "Info", 14);
    }
  }
  coil::Node* list = AddRect(engine, root, "list", {540, 0}, {180, 600});
  list->AddComponent<coil::UI::Mask>();
  list->AddComponent<coil::UI::Image>()->SetSprite(panel);
  for (int r = 0; r < kListRows; ++r) {
    coil::Node* rowNode = AddRect(engine, list, "row", {0, 270.0f - 64.0f * static_cast<float>(r)}, {170, 56});
    rowNode->AddComponent<coil::UI::Image>()->SetSprite(row);
    AddLabel(engine, rowNode, {-20, 8}, {120, 24}, "Player " + std::to_string(r + 1), 16);
    AddLabel(engine, rowNode, {50, -14}, {60, 20}, std::to_string(1000 - 37 * r), 14);
  }
  return AddLabel(engine, root, {0, 330}, {200, 40}, "00:00", 28);
}

// The canvas pass with the caches and rasteriser a headless renderer gives it.
class CanvasRig {
public:
  CanvasRig()
      : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
        m_renderer(SDL_CreateSoftwareRenderer(m_surface)),
        m_raster(m_surface),
        m_textures(m_renderer, true),
        m_fonts(coil::RenderSettings::DefaultFontPath(), settings.fontIdleFrames),
        m_texts(m_renderer, settings.textIdleFrames, settings.maxCachedTextLines, true),
        m_batch(m_renderer, &m_raster) {}
  ~CanvasRig() {
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
  }
  CanvasRig(const CanvasRig&) = delete;
  CanvasRig& operator=(const CanvasRig&) = delete;

  // One frame's canvas pass; its seconds.
  double Frame(coil::Engine& engine) {
    m_raster.Clear({0, 0, 0, 255});
    const auto start = std::chrono::steady_clock::now();
    m_pass.Draw(engine, kWidth, kHeight, {m_textures, m_fonts, m_texts, m_batch});
    const auto end = std::chrono::steady_clock::now();
    EndFrame();
    return std::chrono::duration<double>(end - start).count();
  }
  // The frame's quads from a record; its seconds.
  double Replay(const coil::BatchRecord& record) {
    m_raster.Clear({0, 0, 0, 255});
    const auto start = std::chrono::steady_clock::now();
    m_batch.Replay(record);
    m_batch.Flush();
    const auto end = std::chrono::steady_clock::now();
    EndFrame();
    return std::chrono::duration<double>(end - start).count();
  }
  void RecordFrame(coil::Engine& engine, coil::BatchRecord& record) {
    m_batch.Record(&record);
    Frame(engine);
    m_batch.Record(nullptr);
  }
  std::uint32_t Drawn() const { return m_pass.DrawnCount(); }
  std::uint32_t Rebuilt() const { return m_pass.RebuiltCount(); }

private:
  void EndFrame() {
    m_texts.EndFrame();
    m_fonts.EndFrame();
  }

  const coil::RenderSettings settings;
  SDL_Surface* m_surface;
  SDL_Renderer* m_renderer;
  coil::SoftwareRaster m_raster;
  coil::TextureCache m_textures;
  coil::FontCache m_fonts;
  coil::TextCache m_texts;
  coil::QuadBatch m_batch;
  coil::CanvasPass m_pass;
};

double Median(std::vector<double>& seconds) {
  if (seconds.empty()) return 0.0;
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// Frames in which `change` runs before each one: warmed up through every
// value it cycles through, then timed, with the canvas pass's median and the
// allocations per frame.
template <class Change>
void TimeChangingFrames(benchmark::State& state, coil::Engine& engine, CanvasRig& rig, const Change& change) {
  for (int i = 0; i < kClockValues + kWarmUpFrames; ++i) {
    change();
    rig.Frame(engine);
  }
  std::vector<double> pass;
  pass.reserve(1 << 16);
  const coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    change();
    const double drawn = rig.Frame(engine);
    if (pass.size() < pass.capacity()) pass.push_back(drawn);
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  state.counters["pass_median_us"] = Median(pass) * 1e6;
}

void BM_CanvasUnchanged(benchmark::State& state) {
  coil::Engine engine;
  BuildLobby(engine);
  CanvasRig rig;
  for (int i = 0; i < kWarmUpFrames; ++i) rig.Frame(engine);
  coil::BatchRecord record;
  rig.RecordFrame(engine, record);
  for (int i = 0; i < kWarmUpFrames; ++i) rig.Replay(record);
  std::vector<double> pass, baseline;
  pass.reserve(1 << 16);
  baseline.reserve(1 << 16);
  const coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    const double drawn = rig.Frame(engine);
    const double replayed = rig.Replay(record);
    if (pass.size() < pass.capacity()) {
      pass.push_back(drawn);
      baseline.push_back(replayed);
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
  const double passMedian = Median(pass), baselineMedian = Median(baseline);
  state.counters["pass_median_us"] = passMedian * 1e6;
  state.counters["baseline_median_us"] = baselineMedian * 1e6;
  state.counters["ratio"] = baselineMedian > 0.0 ? passMedian / baselineMedian : 0.0;
  // What the pass adds to the rasteriser's work: the walk, layout of texts and quads, lookups.
  state.counters["overhead_us"] = (passMedian - baselineMedian) * 1e6;
  state.counters["graphics"] = rig.Drawn();
}
BENCHMARK(BM_CanvasUnchanged)->Unit(benchmark::kMicrosecond);

void BM_CanvasOneText(benchmark::State& state) {
  coil::Engine engine;
  coil::UI::Text* clock = BuildLobby(engine);
  CanvasRig rig;
  std::vector<std::string> values;
  for (int s = 0; s < kClockValues; ++s) {
    char text[8];
    std::snprintf(text, sizeof text, "00:%02d", s);
    values.emplace_back(text);
  }
  int tick = 0;
  const auto next = [&] { clock->SetText(values[static_cast<std::size_t>(tick++ % kClockValues)]); };
  TimeChangingFrames(state, engine, rig, next);
}
BENCHMARK(BM_CanvasOneText)->Unit(benchmark::kMicrosecond);

void BM_CanvasCooldown(benchmark::State& state) {
  using Type = coil::UI::Image::Type;
  coil::Engine engine;
  BuildLobby(engine);
  coil::Node* root = engine.Find("UIRoot");
  const auto panel = PanelSprite("framed", {0.4f, 0.2f, 0.2f, 0.9f});
  const auto framed = std::make_shared<coil::Sprite>("framed", panel->GetTexture(), panel->TextureRect(),
                                                     coil::Vector2{0.5f, 0.5f}, 100.0f, coil::SpriteBorder{4, 4, 4, 4});
  auto* frame = AddRect(engine, root, "frame", {-300, -300}, {300, 80})->AddComponent<coil::UI::Image>();
  frame->SetSprite(framed);
  frame->SetType(Type::Sliced);
  auto* strip = AddRect(engine, root, "strip", {100, -300}, {400, 40})->AddComponent<coil::UI::Image>();
  strip->SetSprite(framed);
  strip->SetType(Type::Tiled);
  auto* ring = AddRect(engine, root, "ring", {400, -300}, {96, 96})->AddComponent<coil::UI::Image>();
  ring->SetSprite(panel);
  ring->SetType(Type::Filled);
  CanvasRig rig;
  int tick = 0;
  const auto next = [&] {
    ring->SetFillAmount(static_cast<float>(tick++ % kClockValues) / static_cast<float>(kClockValues));
  };
  TimeChangingFrames(state, engine, rig, next);
}
BENCHMARK(BM_CanvasCooldown)->Unit(benchmark::kMicrosecond);

void BM_CanvasFollowing(benchmark::State& state) {
  constexpr int kTips = 30;
  constexpr float kGlide = 4.0f;
  constexpr float kZoom = 0.05f;
  coil::Engine engine;
  engine.GetInput().SetScreenSize(kWidth, kHeight);
  coil::Node* cameraNode = engine.CreateNode("Main Camera");
  cameraNode->SetPosition({0, 0, -10});
  coil::Camera* camera = cameraNode->AddComponent<coil::Camera>();
  camera->SetOrthographicSize(10);
  std::vector<coil::Node*> heads;
  std::vector<coil::Vector3> homes;
  for (int i = 0; i < kTips; ++i) {
    coil::Node* head = engine.CreateNode("head");
    homes.push_back({-12.0f + 0.8f * static_cast<float>(i), 6.0f * std::sin(static_cast<float>(i)), 0});
    coil::Node* tip = engine.CreateNode("tip", head);
    tip->SetLocalPosition({0, 0.6f, 0});
    tip->SetLocalScale({0.01f, 0.01f, 1});
    tip->AddComponent<coil::Canvas>();
    auto* name = tip->AddComponent<coil::UI::Text>();
    name->SetText("Snake " + std::to_string(i + 1));
    name->SetFontSize(40);
    heads.push_back(head);
  }
  CanvasRig rig;
  int frame = 0;
  // The camera glides to and fro and zooms out a little and back, slowly;
  // every head wanders about a place that moves with it.
  const auto move = [&] {
    const float t = static_cast<float>(++frame);
    const coil::Vector3 glide{kGlide * std::sin(t * 0.003f), kGlide * 0.5f * std::sin(t * 0.002f), 0};
    cameraNode->SetPosition(glide + coil::Vector3{0, 0, -10});
    camera->SetOrthographicSize(10.0f * (1.0f + kZoom * std::sin(t * 0.001f)));
    for (std::size_t i = 0; i < heads.size(); ++i) {
      const float phase = t * 0.05f + static_cast<float>(i);
      heads[i]->SetPosition(homes[i] + glide + coil::Vector3{0.3f * std::cos(phase), 0.3f * std::sin(phase), 0});
    }
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    move();
    rig.Frame(engine);
  }
  std::vector<double> pass;
  pass.reserve(1 << 16);
  std::uint64_t rebuilt = 0;
  const coil::bench::AllocationScope allocations;
  for (auto _ : state) {
    move();
    const double drawn = rig.Frame(engine);
    rebuilt += rig.Rebuilt();
    if (pass.size() < pass.capacity()) pass.push_back(drawn);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / frames;
  state.counters["pass_median_us"] = Median(pass) * 1e6;
  state.counters["rebuilt_per_frame"] = static_cast<double>(rebuilt) / frames;
  state.counters["graphics"] = rig.Drawn();
}
BENCHMARK(BM_CanvasFollowing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
