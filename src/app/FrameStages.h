#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "engine/Handle.h"
#include "engine/IRenderer.h"

namespace coil {

class Engine;
class Node;

// Splits the wall time of each frame into its stages by noting the time at
// their boundaries:
//
//   fixed   from the frame's start to the first Update: Start of new
//           components and the fixed steps (the scripts' frame callbacks,
//           the match's logic frames);
//   update  the Update pass (per-frame scripts, the snake layout pass, the
//           notification pump), the tasks and the animators;
//   late    the after-update pass (name tips, camera follow) and the log;
//   render  the renderer, the overlays, present, and the end of the frame.
//
// A probe component on its own persistent root notes the first two: made
// before the scene, it is first in the Update and LateUpdate lists, which
// keep their order. The renderer handed to the engine is wrapped to note the
// third. Main thread only.
class FrameStageTimer {
public:
  enum Stage { kFixed, kUpdate, kLate, kRender, kStageCount };
  static constexpr std::array<const char*, kStageCount> kStageNames = {"fixed", "update", "late", "render"};
  static constexpr const char* kProbeNodeName = "FrameStageProbe";

  explicit FrameStageTimer(Engine& engine);
  ~FrameStageTimer();
  FrameStageTimer(const FrameStageTimer&) = delete;
  FrameStageTimer& operator=(const FrameStageTimer&) = delete;

  // Makes the engine draw through `renderer` (not owned; null for none)
  // with the render stage noted.
  void SetRenderer(IRenderer* renderer);
  // The renderer given to SetRenderer (null for none).
  IRenderer* TimedRenderer() const;

  // Around Engine::RunFrame (or RunFrameRealTime).
  void BeginFrame();
  void EndFrame();

  // The last frame's stages and whole time, in seconds.
  const std::array<double, kStageCount>& LastStages() const { return m_stages; }
  double LastFrameSeconds() const { return m_frameSeconds; }

private:
  using Clock = std::chrono::steady_clock;
  class Probe;
  class TimingRenderer;

  void Mark(int boundary);

  Engine& m_engine;
  Handle<Node> m_probeNode;
  std::unique_ptr<TimingRenderer> m_renderer;
  // Frame start, Update, LateUpdate, render, frame end.
  std::array<Clock::time_point, kStageCount + 1> m_marks{};
  std::array<bool, kStageCount + 1> m_marked{};
  std::array<double, kStageCount> m_stages{};
  double m_frameSeconds = 0.0;
};

}  // namespace coil
