// The main of the match benchmarks: the runs, then the match torn down while
// the engine's and the match's statics still live.
#include <benchmark/benchmark.h>

#include "MatchBenchScene.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  coil::bench::MatchBenchScene::Release();
  return 0;
}
