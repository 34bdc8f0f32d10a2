// The software rasteriser on its own, per pixel written, for the kinds of
// quad a match frame is made of. The baseline fills the same target with
// SDL_FillRect, the cost of touching every pixel once.
//
//   Floor        opaque 128 x 128 tiles shown at 80 x 80 pixels, edge to edge
//                over the whole target (the map floor), drawn as row copies of
//                the tile resampled once; FloorSampled samples every pixel;
//                FloorAgainstSdlBlit times the floor and SDL_BlitSurface of
//                the same tiles, already scaled, in turns, with their ratio;
//   FloorTurned  the same tiles turned by 30 degrees (a rotating camera);
//   Sprites      soft 64 x 64 discs at 36 x 36 pixels, each turned its own
//                way (snake segments), with the widest kernels the processor
//                runs, skipping the pixels that can only sample transparent
//                texels; SpritesSse2 with the SSE2 kernels, SpritesEveryPixel
//                without the skipping; MarginSprites the same discs inside
//                a transparent margin of two texels, as the demo's art has
//                them (EveryPixel without the skipping);
//                SpritesAgainstSdlBlit times the margin discs and
//                SDL_BlitSurface blending the same disc, scaled beforehand
//                and not turned, to the same whole-pixel places, in turns,
//                with their ratio: what turning and bilinear sampling cost
//                against SDL's unturned blend;
//   Tinted       the same discs with a colour and alpha (glows, faded food);
//   Text         a 160 x 20 text line copied texel for texel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "render/SoftwareRaster.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Target {
  Target() : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Target() { SDL_FreeSurface(surface); }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  SDL_Surface* surface;
};

// A disc fills the texture edge to edge, or inside a transparent margin of
// `margin` texels (as the demo's snake and food art has it).
coil::RasterTexture MakeTexture(int size, bool disc, int margin = 0) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const float d = std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f) / (size * 0.5f - margin);
      p[0] = static_cast<std::uint8_t>(40 + x);
      p[1] = static_cast<std::uint8_t>(60 + y);
      p[2] = 200;
      p[3] = disc ? static_cast<std::uint8_t>(std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f) * 255.0f) : 255;
    }
  }
  coil::RasterTexture texture;
  texture.AssignRgba(rgba.data(), size, size, size * 4);
  return texture;
}

struct Quad {
  std::array<SDL_FPoint, 4> corners;
};

// A square of side `side` around (cx, cy), turned by `degrees`.
Quad Square(float cx, float cy, float side, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians) * side * 0.5f, s = std::sin(radians) * side * 0.5f;
  return {{SDL_FPoint{cx - c + s, cy - s - c}, {cx + c + s, cy + s - c}, {cx + c - s, cy + s + c}, {cx - c - s, cy - s + c}}};
}

constexpr std::array<SDL_FPoint, 4> kWholeTexture{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
constexpr SDL_Rect kWhole{0, 0, kWidth, kHeight};

struct Paths {
  bool rowCopies = true;
  bool wideKernels = true;
  bool skipTransparent = true;
};

void Run(benchmark::State& state, const coil::RasterTexture& texture, const std::vector<Quad>& quads, SDL_Color color,
         Paths paths = {}) {
  Target target;
  coil::SoftwareRaster raster(target.surface);
  raster.SetRowCopies(paths.rowCopies);
  raster.SetWideKernels(paths.wideKernels);
  raster.SetSkipTransparent(paths.skipTransparent);
  raster.Clear({20, 30, 40, 255});
  for (auto _ : state) {
    for (const Quad& quad : quads) raster.DrawQuad(texture, quad.corners, kWholeTexture, color, kWhole);
    benchmark::DoNotOptimize(target.surface->pixels);
  }
  const double pixels = static_cast<double>(raster.PixelCount());
  state.counters["pixels_per_frame"] = pixels / static_cast<double>(state.iterations());
  state.counters["ns_per_pixel"] = benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::vector<Quad> FloorTiles(float degrees) {
  std::vector<Quad> quads;
  const float side = 80.0f;
  const float radians = degrees * 3.14159265f / 180.0f;
  // Enough tiles to cover the target at any turn.
  for (int row = -12; row <= 12; ++row) {
    for (int column = -12; column <= 12; ++column) {
      const float x = column * side, y = row * side;
      const float cx = kWidth * 0.5f + x * std::cos(radians) - y * std::sin(radians);
      const float cy = kHeight * 0.5f + x * std::sin(radians) + y * std::cos(radians);
      if (cx < -side || cx > kWidth + side || cy < -side || cy > kHeight + side) continue;
      quads.push_back(Square(cx + 0.3f, cy + 0.7f, side, degrees));
    }
  }
  return quads;
}

std::vector<Quad> Discs() {
  std::vector<Quad> quads;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), turn(0, 360);
  for (int i = 0; i < 1800; ++i) quads.push_back(Square(x(random), y(random), 36.0f, turn(random)));
  return quads;
}

void BM_FillRectBaseline(benchmark::State& state) {
  Target target;
  const Uint32 colour = SDL_MapRGB(target.surface->format, 48, 77, 120);
  for (auto _ : state) {
    SDL_FillRect(target.surface, nullptr, colour);
    benchmark::DoNotOptimize(target.surface->pixels);
  }
  const double pixels = static_cast<double>(state.iterations()) * kWidth * kHeight;
  state.counters["ns_per_pixel"] = benchmark::Counter(pixels * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillRectBaseline)->Unit(benchmark::kMillisecond);

void BM_RasterFloor(benchmark::State& state) {
  Run(state, MakeTexture(128, false), FloorTiles(0.0f), {255, 255, 255, 255});
}
BENCHMARK(BM_RasterFloor)->Unit(benchmark::kMillisecond);

void BM_RasterFloorSampled(benchmark::State& state) {
  Run(state, MakeTexture(128, false), FloorTiles(0.0f), {255, 255, 255, 255}, {.rowCopies = false});
}
BENCHMARK(BM_RasterFloorSampled)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The quads drawn by `raster` and `sprite` blitted by SDL to `places`,
// alternately in each iteration so that a busy machine slows both alike;
// reports both medians (ours under `name`) and their ratio.
void TimeAgainstSdlBlit(benchmark::State& state, coil::SoftwareRaster& raster, const coil::RasterTexture& texture,
                        const std::vector<Quad>& quads, Target& target, SDL_Surface* sprite,
                        const std::vector<SDL_Rect>& places, const char* name) {
  std::vector<double> ours, sdl;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const Quad& quad : quads) raster.DrawQuad(texture, quad.corners, kWholeTexture, {255, 255, 255, 255}, kWhole);
    benchmark::DoNotOptimize(target.surface->pixels);
    const Clock::time_point middle = Clock::now();
    for (SDL_Rect place : places) SDL_BlitSurface(sprite, nullptr, target.surface, &place);
    benchmark::DoNotOptimize(target.surface->pixels);
    const Clock::time_point end = Clock::now();
    ours.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
    sdl.push_back(std::chrono::duration<double, std::milli>(end - middle).count());
  }
  const double oursMedian = Median(ours), sdlMedian = Median(sdl);
  state.counters[name] = oursMedian;
  state.counters["sdl_blit_ms"] = sdlMedian;
  state.counters["ratio"] = sdlMedian > 0.0 ? oursMedian / sdlMedian : 0.0;
}

// The floor against SDL's own blitter copying the same tiles, scaled
// beforehand, to the same whole-pixel places: alternately, so that both see
// the same machine.
void BM_FloorAgainstSdlBlit(benchmark::State& state) {
  const coil::RasterTexture texture = MakeTexture(128, false);
  const std::vector<Quad> quads = FloorTiles(0.0f);
  Target target;
  coil::SoftwareRaster raster(target.surface);
  SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    coil::SoftwareRaster scaler(tile);
    scaler.SetRowCopies(false);
    scaler.DrawQuad(texture, {SDL_FPoint{0, 0}, {80, 0}, {80, 80}, {0, 80}}, kWholeTexture, {255, 255, 255, 255},
                    {0, 0, 80, 80});
  }
  SDL_SetSurfaceBlendMode(tile, SDL_BLENDMODE_NONE);
  std::vector<SDL_Rect> places;
  for (const Quad& quad : quads) {
    const auto column = [](float at) { return static_cast<int>(std::ceil(at - 0.5f)); };
    places.push_back({column(quad.corners[0].x), column(quad.corners[0].y), 80, 80});
  }
  TimeAgainstSdlBlit(state, raster, texture, quads, target, tile, places, "floor_ms");
  SDL_FreeSurface(tile);
}
BENCHMARK(BM_FloorAgainstSdlBlit)->Unit(benchmark::kMillisecond);

void BM_RasterFloorTurned(benchmark::State& state) {
  Run(state, MakeTexture(128, false), FloorTiles(30.0f), {255, 255, 255, 255});
}
BENCHMARK(BM_RasterFloorTurned)->Unit(benchmark::kMillisecond);

void BM_RasterSprites(benchmark::State& state) {
  Run(state, MakeTexture(64, true), Discs(), {255, 255, 255, 255});
}
BENCHMARK(BM_RasterSprites)->Unit(benchmark::kMillisecond);

void BM_RasterSpritesSse2(benchmark::State& state) {
  Run(state, MakeTexture(64, true), Discs(), {255, 255, 255, 255}, {.wideKernels = false});
}
BENCHMARK(BM_RasterSpritesSse2)->Unit(benchmark::kMillisecond);

void BM_RasterSpritesEveryPixel(benchmark::State& state) {
  Run(state, MakeTexture(64, true), Discs(), {255, 255, 255, 255}, {.skipTransparent = false});
}
BENCHMARK(BM_RasterSpritesEveryPixel)->Unit(benchmark::kMillisecond);

void BM_RasterMarginSprites(benchmark::State& state) {
  Run(state, MakeTexture(64, true, 2), Discs(), {255, 255, 255, 255});
}
BENCHMARK(BM_RasterMarginSprites)->Unit(benchmark::kMillisecond);

void BM_SpritesAgainstSdlBlit(benchmark::State& state) {
  constexpr int kSide = 36;
  const coil::RasterTexture texture = MakeTexture(64, true, 2);
  const std::vector<Quad> quads = Discs();
  Target target;
  coil::SoftwareRaster raster(target.surface);
  raster.Clear({20, 30, 40, 255});
  SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  {
    coil::SoftwareRaster scaler(disc);
    scaler.DrawQuad(texture, {SDL_FPoint{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}, kWholeTexture,
                    {255, 255, 255, 255}, {0, 0, kSide, kSide});
  }
  // SDL blends straight alpha: undo the premultiplication.
  auto* texels = static_cast<std::uint32_t*>(disc->pixels);
  for (int i = 0; i < kSide * kSide; ++i) {
    const std::uint32_t p = texels[i], a = p >> 24;
    const auto straight = [&](int shift) { return a == 0 ? 0u : std::min(255u, ((p >> shift) & 0xFFu) * 255u / a); };
    texels[i] = a << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
  }
  SDL_SetSurfaceBlendMode(disc, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Rect> places;
  for (const Quad& quad : quads) {
    const float cx = (quad.corners[0].x + quad.corners[2].x) * 0.5f, cy = (quad.corners[0].y + quad.corners[2].y) * 0.5f;
    places.push_back({static_cast<int>(std::lround(cx - kSide * 0.5f)), static_cast<int>(std::lround(cy - kSide * 0.5f)),
                      kSide, kSide});
  }
  TimeAgainstSdlBlit(state, raster, texture, quads, target, disc, places, "sprites_ms");
  SDL_FreeSurface(disc);
}
BENCHMARK(BM_SpritesAgainstSdlBlit)->Unit(benchmark::kMillisecond);

void BM_RasterMarginSpritesEveryPixel(benchmark::State& state) {
  Run(state, MakeTexture(64, true, 2), Discs(), {255, 255, 255, 255}, {.skipTransparent = false});
}
BENCHMARK(BM_RasterMarginSpritesEveryPixel)->Unit(benchmark::kMillisecond);

void BM_RasterTinted(benchmark::State& state) {
  Run(state, MakeTexture(64, true), Discs(), {255, 180, 90, 160});
}
BENCHMARK(BM_RasterTinted)->Unit(benchmark::kMillisecond);

void BM_RasterText(benchmark::State& state) {
  coil::RasterTexture line = MakeTexture(160, true);
  line.texels.resize(160 * 20);
  line.height = 20;
  std::vector<Quad> quads;
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>((i * 157) % (kWidth - 160)), y = static_cast<float>((i * 53) % (kHeight - 20));
    quads.push_back({{SDL_FPoint{x, y}, {x + 160, y}, {x + 160, y + 20}, {x, y + 20}}});
  }
  Run(state, line, quads, {255, 255, 255, 255});
}
BENCHMARK(BM_RasterText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
