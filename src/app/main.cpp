// The coil executable. Until the game exists it runs a small built-in scene
// headless for a fixed number of frames and prints what happened.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "DemoScene.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

void PrintUsage() {
  std::printf(
      "Usage: coil [--frames N] [--help]\n"
      "Runs Coil's built-in demo scene headless at a fixed frame time of 1/60 s\n"
      "and prints the frames, fixed steps, nodes, components and positions.\n"
      "  --frames N   number of frames to run (default 300)\n"
      "  --help       show this help\n");
}

void PrintNode(const coil::Node& node) {
  const coil::Vector3 p = node.Position();
  const coil::Vector3 r = node.EulerAngles();
  std::printf("  %-10s position (%.3f, %.3f, %.3f) rotation z %.1f\n", node.Name().c_str(), p.x, p.y, p.z, r.z);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    if (arg == "--frames") {
      const char* value = i + 1 < argc ? argv[++i] : "";
      const char* end = value + std::strlen(value);
      const auto [ptr, error] = std::from_chars(value, end, frames);
      if (error != std::errc() || ptr != end || frames < 1) {
        std::fprintf(stderr, "coil: --frames needs a positive whole number\n");
        return 2;
      }
      continue;
    }
    std::fprintf(stderr, "coil: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }

  coil::Engine engine;
  coil::Demo::RegisterDemo(engine);
  engine.LoadScene("demo");
  engine.RunFrames(frames, kFrameTime);

  std::printf("coil demo: scene \"%s\", %d frames of %.3f ms (%.3f s game time)\n", engine.SceneName().c_str(),
              frames, kFrameTime * 1000.0, engine.Time());
  std::printf("fixed steps: %llu at %.0f Hz\n", static_cast<unsigned long long>(engine.FixedStepCount()),
              1.0 / engine.FixedDeltaTime());
  std::printf("nodes: %zu, components: %zu, cameras: %zu (main: \"%s\")\n", engine.NodeCount(),
              engine.ComponentCount(), engine.Cameras().size(),
              engine.MainCamera() != nullptr ? engine.MainCamera()->Name().c_str() : "none");
  for (const std::string& line : coil::Demo::ReportLines()) std::printf("  %s\n", line.c_str());
  std::printf("final placement:\n");
  for (const char* path : {"Orbiter", "Orbiter/Blade", "Orbiter/Blade/Tip", "RUV/UI/UICamera"}) {
    if (const coil::Node* node = engine.Find(path)) PrintNode(*node);
  }
  return 0;
}
