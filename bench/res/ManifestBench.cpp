#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/JsonParse.h"
#include "res/PackageManifest.h"

namespace {

constexpr int kChainLength = 20000;

// A manifest in which every package depends on the next one: the longest
// dependency order a manifest of this size can ask for.
std::vector<std::uint8_t> ChainManifest(int length) {
  std::string json = R"({"format":1,"packages":[)";
  for (int i = 0; i < length; ++i) {
    if (i > 0) json += ',';
    json += R"({"name":"p)" + std::to_string(i) + '"';
    if (i + 1 < length) json += R"(,"dependencies":["p)" + std::to_string(i + 1) + R"("])";
    json += '}';
  }
  json += "]}";
  return std::vector<std::uint8_t>(json.begin(), json.end());
}

// The baseline: parsing the same JSON into a document, which every read does first.
void BM_ChainManifestJsonOnly(benchmark::State& state) {
  const auto json = ChainManifest(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rapidjson::Document document;
    coil::json::ParseError error;
    const bool parsed =
        coil::json::Parse(std::string_view(reinterpret_cast<const char*>(json.data()), json.size()), document, error);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ChainManifestJsonOnly)->Arg(kChainLength)->Unit(benchmark::kMillisecond);

// What the resource manager does at start-up: reads the manifest asset.
void BM_ChainManifestRead(benchmark::State& state) {
  const auto json = ChainManifest(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string error;
    auto manifest = coil::PackageManifest::Read("assetbundlemanifest", json, error);
    if (!manifest) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(manifest.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ChainManifestRead)->Arg(kChainLength)->Unit(benchmark::kMillisecond);

// The load order of the chain's first package: every other package of the chain.
void BM_ChainAllDependencies(benchmark::State& state) {
  std::string error;
  const auto manifest =
      coil::PackageManifest::Read("assetbundlemanifest", ChainManifest(static_cast<int>(state.range(0))), error);
  if (!manifest) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    const auto order = manifest->GetAllDependencies("p0");
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (state.range(0) - 1)));
}
BENCHMARK(BM_ChainAllDependencies)->Arg(kChainLength)->Unit(benchmark::kMillisecond);

}  // namespace
