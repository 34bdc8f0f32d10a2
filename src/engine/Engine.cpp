/*
 * Owns the node tree and drives it frame by frame: starts, fixed steps, Update, tasks, animators,
 * LateUpdate, rendering, then end-of-frame work. m_phase records the stage, and other methods
 * consult it to postpone what would disturb a running pass. Destruction has two stages: an object
 * gets its notifications and leaves the tree, then waits in m_buried until FreeBuried releases it.
 * Queues hold handles rather than pointers, because a callback may destroy an object that is still
 * waiting in one. Scene loads requested during a frame wait for its end, after the queued
 * destruction.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/TaskScheduler.h"

namespace coil {

namespace {

// Live engines, the current one last. Main thread only.
std::vector<Engine*>& LiveEngines() {
  // Built on first use, so an engine created during static initialisation finds the list ready.
  static std::vector<Engine*> engines;
  return engines;
}

}  // namespace

Engine::Engine() : m_tasks(std::make_unique<TaskScheduler>(*this)) { LiveEngines().push_back(this); }

Engine::~Engine() {
  // Still current while its objects' OnDestroy callbacks run.
  DestroyAll();
  m_tasks.reset();
  FreeBuried();
  // Leaves the list last; Current() then falls back to the engine that was current before this
  // one, if there is any.
  std::erase(LiveEngines(), this);
}

Engine* Engine::Current() {
  const auto& engines = LiveEngines();
  return engines.empty() ? nullptr : engines.back();
}

void Engine::MakeCurrent() {
  auto& engines = LiveEngines();
  // Erasing first keeps one entry per engine and leaves the order of the others alone.
  std::erase(engines, this);
  engines.push_back(this);
}

void Engine::DestroyAll() {
  // OnDestroy callbacks may create root nodes; a few rounds take those too,
  // and whatever is left after them is freed without notifications.
  for (int round = 0; round < 4 && !m_roots.Empty(); ++round) {
    // DestroyNow takes nodes out of m_roots, so the loop walks a copy, last root first. A handle
    // answers null for a root that an earlier OnDestroy already destroyed.
    std::vector<Handle<Node>> roots;
    for (const auto& root : m_roots) roots.emplace_back(root.get());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if (Node* root = it->Get()) DestroyNow(*root);
    }
  }
  m_roots.Clear();
  m_pendingDestroy.clear();
  m_deferredNow.clear();
}

// --- Scene graph ---

Node* Engine::CreateNode(std::string name, Node* parent) {
  // DestroyNow marks a subtree before it runs the callbacks, so a child added by one of them would
  // have missed the marking.
  if (parent != nullptr && parent->IsDestroying()) {
    EngineLog::Error("Engine.CreateNode: the parent \"" + parent->Name() + "\" is being destroyed");
    return nullptr;
  }
  std::unique_ptr<Node> node(new Node(*this, std::move(name)));
  Node* raw = node.get();
  raw->m_parent = parent;
  (parent != nullptr ? parent->m_children : m_roots).Append(std::move(node));
  // Comes after the linking, because whether the node is active in the hierarchy depends on its
  // ancestors.
  raw->RefreshActiveInHierarchy();
  return raw;
}

Node* Engine::RootAt(std::size_t index) const { return m_roots.At(index); }

std::vector<Node*> Engine::SceneRootNodes() const {
  std::vector<Node*> roots;
  for (const auto& root : m_roots) {
    // Persistent roots are left out; they are the ones that ApplySceneLoad keeps.
    if (!root->IsPersistent()) roots.push_back(root.get());
  }
  return roots;
}

namespace {

// Depth first, parents before children. An inactive node hides its whole subtree, so the search
// stops there.
Node* FindActiveByName(Node& node, std::string_view name) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == name) return &node;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = FindActiveByName(*node.Child(i), name)) return found;
  }
  return nullptr;
}

// The first active node named first whose relative path rest leads to an active node.
Node* FindActivePath(Node& node, std::string_view first, std::string_view rest) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (node.Name() == first) {
    Node* target = node.Find(rest);
    if (target != nullptr && target->ActiveInHierarchy()) return target;
  }
  // Reached also when this node has the right name but the path below it fails: a search for "A/B"
  // can still succeed at a second A deeper down.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = FindActivePath(*node.Child(i), first, rest)) return found;
  }
  return nullptr;
}

// Counts either nodes, 1 each, or the components on them, inactive ones included.
std::size_t CountSubtree(const Node& node, bool components) {
  std::size_t count = components ? node.ComponentCount() : 1;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) count += CountSubtree(*node.Child(i), components);
  return count;
}

}  // namespace

// "Score" matches an active node at any depth, "Hud/Score" starts from a Hud at any depth, and
// "/Hud/Score" starts from a root named Hud. The leading slash is removed before the split, so it
// must be remembered in fromRoot.
Node* Engine::Find(std::string_view nameOrPath) const {
  const bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  const auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos && !fromRoot) {
    for (const auto& root : m_roots) {
      if (Node* found = FindActiveByName(*root, nameOrPath)) return found;
    }
    return nullptr;
  }
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  for (const auto& root : m_roots) {
    if (fromRoot) {
      // Roots may share a name, so a root whose path fails does not end the search.
      if (root->Name() != first || !root->ActiveInHierarchy()) continue;
      Node* target = root->Find(rest);
      if (target != nullptr && target->ActiveInHierarchy()) return target;
    } else if (Node* found = FindActivePath(*root, first, rest)) {
      return found;
    }
  }
  return nullptr;
}

// Walks the whole tree on each call. Buried nodes are not counted, as they have already left their
// siblings.
std::size_t Engine::NodeCount() const {
  std::size_t count = 0;
  for (const auto& root : m_roots) count += CountSubtree(*root, false);
  return count;
}

std::size_t Engine::ComponentCount() const {
  std::size_t count = 0;
  for (const auto& root : m_roots) count += CountSubtree(*root, true);
  return count;
}

// --- Destruction ---

void Engine::Bury(std::unique_ptr<Object> object) { m_buried.push_back(std::move(object)); }

void Engine::FreeBuried() {
  // Freeing may run destructors that bury more; keep going until none is
  // left. The two lists trade places and keep their capacity.
  while (!m_buried.empty()) {
    // Clearing m_buried directly would let destructors push into the vector that is being cleared.
    m_freeing.swap(m_buried);
    m_freeing.clear();
  }
}

// True means the destruction was put off and the caller must return without touching the object.
// An object may be noted twice: the later attempt ends at a null handle or at the IsDestroying
// test.
bool Engine::DeferWhileActivating(Object& object) {
  if (m_activationDepth == 0) return false;
  m_deferredNow.emplace_back(&object);
  return true;
}

void Engine::EndActivation() {
  // Only the outermost activation carries out the waiting destructions: going from depth 2 to 1
  // returns here, going from 1 to 0 continues.
  if (--m_activationDepth > 0 || m_deferredNow.empty()) return;
  std::vector<Handle<Object>> deferred;
  // Taken out first, since the callbacks below may start activations that defer more objects into
  // m_deferredNow.
  deferred.swap(m_deferredNow);
  for (const Handle<Object>& handle : deferred) DestroyNowObject(handle.Get());
}

void Engine::DestroyNowObject(Object* object) {
  if (object == nullptr) return;
  if (auto* node = dynamic_cast<Node*>(object)) {
    // The queued request is used up here; if DestroyNow puts the node off again, Destroy can still
    // queue it.
    node->m_destroyPending = false;
    DestroyNow(*node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    DestroyNow(*component);
  }
}

void Engine::Destroy(Node& node) {
  // The flag keeps a node from being queued twice. It stays in the tree and active until
  // RunDeferredDestruction reaches it.
  if (node.IsDestroying() || node.m_destroyPending) return;
  node.m_destroyPending = true;
  m_pendingDestroy.emplace_back(&node);
}

void Engine::Destroy(Component& component) {
  // Components have no pending flag, so one may be queued twice; the second request does nothing
  // when its turn comes.
  if (component.IsDestroying()) return;
  m_pendingDestroy.emplace_back(&component);
}

// The order matters. The whole subtree is marked first, so a callback that destroys part of it
// again returns early. Notifications run while the node is still linked to its parent, and only
// then is it taken out. Burying instead of freeing keeps the memory valid for callers further up
// the stack that may be running inside this very node.
void Engine::DestroyNow(Node& node) {
  if (node.IsDestroying()) return;
  if (DeferWhileActivating(node)) return;
  node.MarkSubtreeDestroying();
  node.RefreshActiveInHierarchy();
  node.RunSubtreeDestroyNotifications();
  Bury(node.TakeFromSiblings());
  // The reference still holds after Bury, because m_buried now owns the node.
  node.MarkSubtreeDestroyed();
}

void Engine::DestroyNow(Component& component) {
  if (component.IsDestroying()) return;
  if (DeferWhileActivating(component)) return;
  // Runs while the component is still attached, so OnDestroy can reach its node and the other
  // components there.
  component.RunDestroyNotifications();
  Bury(component.m_node->DetachComponent(&component));
  component.MarkDestroyed();
}

void Engine::RunDeferredDestruction() {
  // OnDestroy may schedule further destruction; a bounded number of rounds
  // keeps a pathological chain from stalling the frame (the rest waits).
  for (int round = 0; round < 16 && !m_pendingDestroy.empty(); ++round) {
    // Requests made by callbacks land in the emptied m_pendingDestroy and form the next round. If
    // each OnDestroy queues one more object, 16 rounds run and the next object waits for a later
    // call.
    m_destroyBatch.swap(m_pendingDestroy);
    for (const Handle<Object>& handle : m_destroyBatch) DestroyNowObject(handle.Get());
    m_destroyBatch.clear();
  }
}

// --- Scenes ---

void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return m_scenes.contains(std::string(name)); }

bool Engine::LoadScene(std::string_view name) {
  const std::string key(name);
  if (!m_scenes.contains(key)) {
    EngineLog::Error("Engine.LoadScene: no scene is registered as \"" + key + "\"");
    return false;
  }
  // Loading at once would destroy nodes whose callbacks are still running. Only the last request
  // of a frame is kept, and true means accepted, not yet built.
  if (InFrame()) {
    m_pendingScene = key;
  } else {
    ApplySceneLoad(key);
  }
  return true;
}

void Engine::ApplySceneLoad(const std::string& name) {
  // Collected before any is destroyed, since each destruction changes m_roots and its callbacks
  // may destroy other roots.
  std::vector<Handle<Node>> replaced;
  for (const auto& root : m_roots) {
    if (!root->IsPersistent()) replaced.emplace_back(root.get());
  }
  for (const Handle<Node>& handle : replaced) {
    if (Node* root = handle.Get()) DestroyNow(*root);
  }
  m_sceneName = name;
  // Copied: the builder may register scenes.
  const SceneBuilder builder = m_scenes[name];
  // An empty builder is allowed and leaves just the persistent nodes and what callbacks created.
  if (builder) builder(*this);
}

// --- Frame loop ---

void Engine::SetFixedDeltaTime(float seconds) {
  // A step of 0 would keep the loop condition in RunFixedSteps true and make its fmod answer NaN.
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    EngineLog::Error("Engine.SetFixedDeltaTime: the step must be a positive number of seconds");
    return;
  }
  m_fixedDeltaTime = seconds;
}

void Engine::SetFixedRate(float stepsPerSecond) {
  if (!std::isfinite(stepsPerSecond) || stepsPerSecond <= 0.0f) {
    EngineLog::Error("Engine.SetFixedRate: the rate must be a positive number of steps per second");
    return;
  }
  // A rate of 50 gives a step of 0.02 s.
  m_fixedDeltaTime = 1.0f / stepsPerSecond;
}

void Engine::SetTimeScale(float scale) {
  // Zero is allowed: scaled time stands still and the accumulator gains nothing, while Update
  // still runs with a delta of 0.
  if (!std::isfinite(scale) || scale < 0.0f) {
    EngineLog::Error("Engine.SetTimeScale: the scale must be zero or positive");
    return;
  }
  m_timeScale = scale;
}

void Engine::SetMaxFixedStepsPerFrame(int steps) { m_maxFixedSteps = steps < 1 ? 1 : steps; }

void Engine::AddFrameService(const std::weak_ptr<FrameService>& service) {
  const std::shared_ptr<FrameService> held = service.lock();
  // A service that has expired or is already listed is ignored. The list holds weak pointers, so
  // it does not keep a service alive.
  if (!held || HasFrameService(*held)) return;
  m_frameServices.push_back(service);
}

bool Engine::HasFrameService(const FrameService& service) const {
  for (const auto& entry : m_frameServices) {
    if (const auto held = entry.lock(); held.get() == &service) return true;
  }
  return false;
}

void Engine::RunFrameServices() {
  // A service added by another's OnFrame is first driven in the next frame.
  const std::size_t count = m_frameServices.size();
  bool expired = false;
  for (std::size_t i = 0; i < count; ++i) {
    // Indexing survives a reallocation when OnFrame adds a service, and the locked pointer keeps
    // this one alive through its own call. Expired entries are erased after the loop, so that no
    // index shifts during it.
    if (const std::shared_ptr<FrameService> service = m_frameServices[i].lock()) {
      service->OnFrame();
    } else {
      expired = true;
    }
  }
  if (expired) std::erase_if(m_frameServices, [](const auto& entry) { return entry.expired(); });
}

void Engine::RunFrames(int count, double deltaSeconds) {
  for (int i = 0; i < count; ++i) RunFrame(deltaSeconds);
}

void Engine::RunFrameRealTime() {
  const auto now = std::chrono::steady_clock::now();
  // The first call has no earlier frame to measure from and runs with a delta of 0.
  const double elapsed = m_lastRealFrame ? std::chrono::duration<double>(now - *m_lastRealFrame).count() : 0.0;
  m_lastRealFrame = now;
  RunFrame(elapsed);
}

void Engine::RunFrame(double deltaSeconds) {
  // A nested call from a callback would overwrite the phase and the times of the running frame.
  if (InFrame()) {
    EngineLog::Error("Engine.RunFrame: a frame is already running");
    return;
  }
  // Written so that NaN fails the first test.
  deltaSeconds = deltaSeconds >= 0.0 ? std::min(deltaSeconds, kMaxFrameSeconds) : 0.0;
  ++m_frameCount;
  m_unscaledDeltaTime = static_cast<float>(deltaSeconds);
  m_unscaledTime += deltaSeconds;
  const double scaled = deltaSeconds * m_timeScale;
  m_deltaTime = static_cast<float>(scaled);
  m_time += scaled;

  m_phase = FramePhase::Starting;
  // Components that became ready since the last frame get Start before any fixed step or Update
  // sees them.
  m_dispatcher.RunStarts();

  m_accumulator += scaled;
  RunFixedSteps();

  m_phase = FramePhase::Starting;
  // Repeated because FixedUpdate may have brought in components, and their Start must come before
  // the Update below.
  m_dispatcher.RunStarts();
  m_phase = FramePhase::Update;
  m_messages.Deliver(*this, m_frameCount);
  RunFrameServices();
  m_dispatcher.Dispatch(FrameDispatcher::kUpdate);
  // Tasks resume after the Update pass and before animators advance, so LateUpdate sees the
  // results of all three.
  m_tasks->ResumeAfterUpdate();
  AdvanceAnimators();

  m_phase = FramePhase::LateUpdate;
  m_dispatcher.Dispatch(FrameDispatcher::kLateUpdate);

  m_phase = FramePhase::Render;
  EngineLog::DispatchPending();
  RenderFrame();

  RunEndOfFrame();
  m_phase = FramePhase::Idle;
  m_input.EndFrame();
  // Close the holes that disabled components left once they are many, so the
  // lists stay bounded even when no back end reads them.
  m_cameras.Tidy();
  m_spriteRenderers.Tidy();
  m_canvases.Tidy();
  m_animators.Tidy();
  m_colliders.Tidy();
  // Comes last, when the callbacks of the frame have returned and none is still running inside a
  // buried object.
  FreeBuried();
}

void Engine::RunFixedSteps() {
  // A little slack so that frame times that add up to a step in decimal
  // (three frames of 1/150 s at 50 Hz) still make one.
  const double step = m_fixedDeltaTime;
  const double slack = step * 1e-6;
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays for the next frame. The
  // step was read once above, so a FixedUpdate that changes it affects later frames only.
  while (m_accumulator + slack >= step) {
    // With a limit of 3 and 0.11 accumulated, three steps leave 0.05; the remainder 0.01 is kept
    // and the other two steps are lost.
    if (steps == m_maxFixedSteps) {
      // Too far behind: drop the whole steps that did not fit.
      m_accumulator = std::fmod(m_accumulator, step);
      break;
    }
    m_accumulator -= step;
    m_fixedTime += step;
    ++m_fixedStepCount;
    ++steps;
    // Starts run again before each step, for components that the previous one added.
    m_phase = FramePhase::Starting;
    m_dispatcher.RunStarts();
    m_phase = FramePhase::FixedStep;
    m_inFixedStep = true;
    m_dispatcher.Dispatch(FrameDispatcher::kFixedUpdate);
    m_inFixedStep = false;
  }
  // The slack can let the last subtraction end slightly below 0.
  if (m_accumulator < 0.0) m_accumulator = 0.0;
}

void Engine::RunEndOfFrame() {
  m_phase = FramePhase::EndOfFrame;
  m_tasks->ResumeAtEndOfFrame();
  // Follows the tasks, so what they destroy goes in this same frame, and precedes the scene load.
  RunDeferredDestruction();
  if (m_pendingScene) {
    const std::string scene = *m_pendingScene;
    // Cleared before the load, so that a request made by the builder is kept instead of wiped. The
    // local copy outlives the reset.
    m_pendingScene.reset();
    ApplySceneLoad(scene);
  }
}

void Engine::AdvanceAnimators() {
  // State-exit listeners may disable animators: holes are skipped.
  const auto& slots = m_animators.Slots();
  const float delta = m_deltaTime;
  // The count is taken beforehand, so an animator enabled by a listener first advances in the next
  // frame. Indexing is needed because that addition may reallocate the list.
  for (std::size_t i = 0, count = slots.size(); i < count; ++i) {
    if (Animator* animator = slots[i]) animator->Advance(delta);
  }
  // Closing holes moves entries, so it waits until the loop has ended.
  m_animators.Tidy();
}

void Engine::RenderFrame() {
  if (m_renderer != nullptr) m_renderer->Render(*this);
  if (!m_overlays.empty()) {
    // Without a renderer, overlays still draw, into a canvas that has the screen's size, so their
    // code runs the same way.
    m_nullCanvas.SetSize({static_cast<float>(m_input.ScreenWidth()), static_cast<float>(m_input.ScreenHeight())});
    OverlayCanvas& canvas = m_renderer != nullptr ? m_renderer->Overlay() : m_nullCanvas;
    for (std::size_t i = 0, count = m_overlays.size(); i < count; ++i) {
      if (IOverlay* overlay = m_overlays[i]) overlay->DrawOverlay(canvas);
    }
    if (m_overlayHoles) {
      std::erase(m_overlays, nullptr);
      m_overlayHoles = false;
    }
  }
  // Presented last, so that the overlays are part of the picture.
  if (m_renderer != nullptr) m_renderer->Present();
}

void Engine::AddOverlay(IOverlay& overlay) {
  // Adding an overlay twice has no effect; they draw in the order they were added.
  if (std::find(m_overlays.begin(), m_overlays.end(), &overlay) == m_overlays.end()) m_overlays.push_back(&overlay);
}

void Engine::RemoveOverlay(IOverlay& overlay) {
  auto it = std::find(m_overlays.begin(), m_overlays.end(), &overlay);
  if (it == m_overlays.end()) return;
  // Removal while overlays draw leaves a hole, closed after the pass.
  *it = nullptr;
  m_overlayHoles = true;
  // Outside the render phase the hole closes at once. During it, erasing would shift later
  // overlays under the loop's index and one would be skipped.
  if (m_phase != FramePhase::Render) {
    std::erase(m_overlays, nullptr);
    m_overlayHoles = false;
  }
}

// These return the live lists without holes. A component disabled afterwards leaves a null entry
// in the same vector, so callers should not hold on to the reference.
const std::vector<Camera*>& Engine::Cameras() { return m_cameras.Items(); }
const std::vector<SpriteRenderer*>& Engine::SpriteRenderers() { return m_spriteRenderers.Items(); }
const std::vector<Canvas*>& Engine::Canvases() { return m_canvases.Items(); }
const std::vector<Animator*>& Engine::Animators() { return m_animators.Items(); }

Camera* Engine::MainCamera() {
  const auto& cameras = m_cameras.Items();
  for (Camera* camera : cameras) {
    if (camera->IsMain()) return camera;
  }
  // With no camera marked as main, the one enabled first stands in; null means that none is
  // enabled.
  return cameras.empty() ? nullptr : cameras.front();
}

// --- Application state ---

void Engine::SetApplicationPaused(bool paused) {
  if (paused == m_paused) return;
  m_paused = paused;
  std::vector<Handle<Component>> targets;
  // A lambda cannot name itself, so it receives itself as self to recurse. Handles are gathered
  // before any callback runs, because callbacks may change the tree.
  const auto collect = [&targets](auto& self, Node& node) -> void {
    if (!node.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      Component* component = node.ComponentAt(i);
      if (component->IsActiveAndEnabled()) targets.emplace_back(component);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
  };
  for (const auto& root : m_roots) collect(collect, *root);
  for (const Handle<Component>& target : targets) {
    // Checked again, since an earlier callback may have destroyed or disabled this one.
    if (Component* component = target.Get(); component != nullptr && component->IsActiveAndEnabled()) {
      component->OnApplicationPause(paused);
    }
  }
}

}  // namespace coil
