/*
 * Measures where a frame's wall time goes by taking clock readings at five boundaries and
 * subtracting neighbours. BeginFrame clears the marks and sets the first, the probe and the
 * wrapped renderer set the middle three while the engine runs the frame, and EndFrame sets the
 * last and works out the stages.
 */
#include "app/FrameStages.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace coil {

class FrameStageTimer::Probe final : public Component {
public:
  // Set to null when the timer is destroyed, since the engine's node can outlive it; the callbacks
  // then do nothing.
  FrameStageTimer* timer = nullptr;

private:
  void Update() override {
    if (timer != nullptr) timer->Mark(kUpdate);
  }
  void LateUpdate() override {
    if (timer != nullptr) timer->Mark(kLate);
  }
};

class FrameStageTimer::TimingRenderer final : public IRenderer {
public:
  TimingRenderer(FrameStageTimer& timer, IRenderer& inner) : m_timer(timer), m_inner(inner) {}
  void Render(Engine& engine) override {
    m_timer.Mark(kRender);
    m_inner.Render(engine);
  }
  OverlayCanvas& Overlay() override { return m_inner.Overlay(); }
  void Present() override { m_inner.Present(); }
  IRenderer& Inner() const { return m_inner; }

private:
  FrameStageTimer& m_timer;
  IRenderer& m_inner;
};

FrameStageTimer::FrameStageTimer(Engine& engine) : m_engine(engine) {
  Node* node = engine.CreateNode(kProbeNodeName);
  node->SetPersistent();
  node->AddComponent<Probe>()->timer = this;
  m_probeNode = node->GetHandle();
}

FrameStageTimer::~FrameStageTimer() {
  // Detaches only its own wrapper, so a renderer someone else has set since then stays in place.
  if (m_engine.Renderer() == m_renderer.get()) m_engine.SetRenderer(nullptr);
  if (Node* node = m_probeNode.Get()) {
    if (Probe* probe = node->GetComponent<Probe>()) probe->timer = nullptr;
  }
}

void FrameStageTimer::SetRenderer(IRenderer* renderer) {
  m_renderer = renderer != nullptr ? std::make_unique<TimingRenderer>(*this, *renderer) : nullptr;
  m_engine.SetRenderer(m_renderer.get());
}

IRenderer* FrameStageTimer::TimedRenderer() const { return m_renderer ? &m_renderer->Inner() : nullptr; }

void FrameStageTimer::Mark(int boundary) {
  // The first call in a frame wins, so a repeated pass cannot move a boundary.
  if (m_marked[static_cast<std::size_t>(boundary)]) return;
  m_marks[static_cast<std::size_t>(boundary)] = Clock::now();
  m_marked[static_cast<std::size_t>(boundary)] = true;
}

void FrameStageTimer::BeginFrame() {
  m_marked.fill(false);
  Mark(0);
}

void FrameStageTimer::EndFrame() {
  Mark(kStageCount);
  // A boundary not reached this frame (no renderer, the probe gone) makes the
  // stage before it take the time up to the next boundary.
  for (int i = kStageCount - 1; i > 0; --i) {
    // Going from the last boundary down lets gaps chain: with kLate and kRender both unmarked,
    // kRender takes the frame's end and kLate takes the same time, so both stages are zero and
    // kUpdate gets the rest.
    const auto at = static_cast<std::size_t>(i);
    if (!m_marked[at]) m_marks[at] = m_marks[at + 1];
  }
  for (std::size_t i = 0; i < kStageCount; ++i) {
    m_stages[i] = std::chrono::duration<double>(m_marks[i + 1] - m_marks[i]).count();
  }
  m_frameSeconds = std::chrono::duration<double>(m_marks[kStageCount] - m_marks[0]).count();
}

}  // namespace coil
