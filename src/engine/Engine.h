#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ComponentList.h"
#include "engine/FrameDispatcher.h"
#include "engine/FrameService.h"
#include "engine/Handle.h"
#include "engine/IRenderer.h"
#include "engine/Input.h"
#include "engine/NodeMessenger.h"
#include "engine/SiblingList.h"

namespace coil {

class Animator;
class Collider2D;
class Camera;
class Canvas;
class Component;
class Node;
class SpriteRenderer;
class Object;
class TaskScheduler;

// Where the engine is within a frame.
enum class FramePhase {
  Idle,        // between frames
  Starting,    // Start of newly enabled components
  FixedStep,   // FixedUpdate
  Update,      // Update, then the tasks that resume after it
  LateUpdate,  // LateUpdate
  Render,      // the renderer and the overlays
  EndOfFrame,  // end-of-frame tasks, deferred destruction, scene load
};

// The engine: the scene (root nodes, scenes by name), the frame loop and its
// clocks. One instance is current at a time: the most recently constructed
// live one, or the last made current; managers reach it through
// Engine::Current().
//
// A rendered frame (RunFrame) runs, in order:
//   1. Start of components enabled since the last frame;
//   2. fixed steps: as many FixedUpdate passes as the accumulated scaled time
//      holds fixed steps, at most MaxFixedStepsPerFrame (the excess is dropped);
//      Start runs before each step for components enabled during the last;
//   3. Start, then the messages sent to named nodes (NodeMessenger), then
//      the frame services (Engine::AddFrameService), then Update, then the
//      tasks waiting for a frame, a time or a condition, then the animators
//      advance;
//   4. LateUpdate;
//   5. the engine log's pending messages, then the renderer, the overlays and
//      the renderer's present;
//   6. the end-of-frame point: end-of-frame tasks, deferred destruction, then a
//      scene load requested during the frame;
//   7. per-frame input edges are cleared and destroyed objects are freed.
//
// Main thread only.
class Engine {
public:
  using SceneBuilder = std::function<void(Engine&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine, or null when none exists.
  static Engine* Current();
  void MakeCurrent();

  // --- Scene graph ---
  // A new active node, last child of parent (or a new root node). Null, with a
  // logged error, when parent is being destroyed.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  std::size_t RootCount() const { return m_roots.Count(); }
  Node* RootAt(std::size_t index) const;
  // Root nodes of the loaded scene, without the persistent ones.
  std::vector<Node*> SceneRootNodes() const;
  // The first active node of that name anywhere (persistent nodes included),
  // searched depth-first from the roots in order. A name with "/" is a path:
  // its first part names the start node (a root node when the path begins
  // with "/"), the rest a relative path below it.
  Node* Find(std::string_view nameOrPath) const;
  // Live nodes and components in the scene.
  std::size_t NodeCount() const;
  std::size_t ComponentCount() const;

  // Destruction at the end of the frame, or at once. Destroying at once from
  // inside an activation change (OnEnable, OnDisable, Awake of a node being
  // activated) happens as soon as that change is complete.
  void Destroy(Node& node);
  void Destroy(Component& component);
  void DestroyNow(Node& node);
  void DestroyNow(Component& component);

  // --- Scenes ---
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces every root node that is not persistent with the named scene's
  // nodes. Outside a frame this happens at once; during a frame it happens at
  // the frame's end-of-frame point. False (logged) for an unknown scene.
  bool LoadScene(std::string_view name);
  const std::string& SceneName() const { return m_sceneName; }

  // --- Frame loop ---
  // The longest frame time a frame takes: a longer one is a stall (a
  // debugger, a suspended machine), and game time moves on by this much.
  static constexpr double kMaxFrameSeconds = 10.0;

  // Runs one frame of deltaSeconds. NaN and negative times count as 0, times
  // above kMaxFrameSeconds (infinity too) as kMaxFrameSeconds. Called while a
  // frame runs (from a component's callback), it logs an error and does nothing.
  void RunFrame(double deltaSeconds);
  void RunFrames(int count, double deltaSeconds);
  // Runs one frame with the real time elapsed since the previous call (zero
  // for the first).
  void RunFrameRealTime();

  // --- Clocks (seconds) ---
  // Scaled game time at the current frame (inside a fixed step: that step's time).
  double Time() const { return m_inFixedStep ? m_fixedTime : m_time; }
  double UnscaledTime() const { return m_unscaledTime; }
  // Scaled frame time (inside a fixed step: the fixed step).
  float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
  float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
  double FixedTime() const { return m_fixedTime; }
  float FixedDeltaTime() const { return m_fixedDeltaTime; }
  // Non-positive or non-finite values are refused (logged).
  void SetFixedDeltaTime(float seconds);
  void SetFixedRate(float stepsPerSecond);
  float TimeScale() const { return m_timeScale; }
  // Negative or non-finite values are refused (logged); 0 stops game time.
  void SetTimeScale(float scale);
  // Number of the current (or, between frames, last) frame; 1 in the first.
  std::uint64_t FrameCount() const { return m_frameCount; }
  std::uint64_t FixedStepCount() const { return m_fixedStepCount; }
  int MaxFixedStepsPerFrame() const { return m_maxFixedSteps; }
  void SetMaxFixedStepsPerFrame(int steps);
  FramePhase Phase() const { return m_phase; }
  bool InFrame() const { return m_phase != FramePhase::Idle; }

  // --- Application state ---
  // Notifies every enabled-and-active component (OnApplicationPause) on change.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return m_paused; }

  // --- Input, rendering ---
  Input& GetInput() { return m_input; }
  const Input& GetInput() const { return m_input; }
  // The back end (not owned; null for none, as in tests and headless runs).
  void SetRenderer(IRenderer* renderer) { m_renderer = renderer; }
  IRenderer* Renderer() const { return m_renderer; }
  // Overlays are not owned and draw in the order added.
  void AddOverlay(IOverlay& overlay);
  void RemoveOverlay(IOverlay& overlay);

  // --- The engine's component kinds, enabled ones in enabling order ---
  Camera* MainCamera();
  const std::vector<Camera*>& Cameras();
  const std::vector<SpriteRenderer*>& SpriteRenderers();
  const std::vector<Canvas*>& Canvases();
  const std::vector<Animator*>& Animators();
  ComponentList<Camera>& CameraList() { return m_cameras; }
  ComponentList<SpriteRenderer>& SpriteRendererList() { return m_spriteRenderers; }
  ComponentList<Canvas>& CanvasList() { return m_canvases; }
  ComponentList<Animator>& AnimatorList() { return m_animators; }
  // Enabled 2-D colliders, for Physics2D's queries.
  ComponentList<Collider2D>& ColliderList() { return m_colliders; }

  // --- Frame services ---
  // Drives the service once per rendered frame, before the Update pass, for
  // as long as it lives; adding one that is there already does nothing.
  void AddFrameService(const std::weak_ptr<FrameService>& service);
  bool HasFrameService(const FrameService& service) const;

  FrameDispatcher& Dispatcher() { return m_dispatcher; }
  TaskScheduler& Tasks() { return *m_tasks; }
  // Messages to named nodes, from the host app or from other threads.
  NodeMessenger& Messages() { return m_messages; }

private:
  friend class Node;
  friend class Component;

  SiblingList& Roots() { return m_roots; }
  // Keeps a destroyed object's memory until the end of the frame.
  void Bury(std::unique_ptr<Object> object);
  void FreeBuried();
  void RunFixedSteps();
  void RunFrameServices();
  void RunEndOfFrame();
  void AdvanceAnimators();
  void RenderFrame();
  void RunDeferredDestruction();
  void ApplySceneLoad(const std::string& name);
  void DestroyAll();
  bool DeferWhileActivating(Object& object);
  void BeginActivation() { ++m_activationDepth; }
  // Destructions asked for during an activation change run once it is over.
  void EndActivation();
  void DestroyNowObject(Object* object);


  SiblingList m_roots;
  std::vector<std::unique_ptr<Object>> m_buried;
  std::vector<std::unique_ptr<Object>> m_freeing;
  std::vector<Handle<Object>> m_pendingDestroy;
  std::vector<Handle<Object>> m_destroyBatch;
  std::vector<Handle<Object>> m_deferredNow;
  int m_activationDepth = 0;

  std::unordered_map<std::string, SceneBuilder> m_scenes;
  std::string m_sceneName;
  std::optional<std::string> m_pendingScene;

  FrameDispatcher m_dispatcher;
  std::vector<std::weak_ptr<FrameService>> m_frameServices;
  std::unique_ptr<TaskScheduler> m_tasks;
  NodeMessenger m_messages;
  Input m_input;
  IRenderer* m_renderer = nullptr;
  NullOverlayCanvas m_nullCanvas;
  std::vector<IOverlay*> m_overlays;
  bool m_overlayHoles = false;
  ComponentList<Camera> m_cameras;
  ComponentList<SpriteRenderer> m_spriteRenderers;
  ComponentList<Canvas> m_canvases;
  ComponentList<Animator> m_animators;
  ComponentList<Collider2D> m_colliders;

  FramePhase m_phase = FramePhase::Idle;
  bool m_inFixedStep = false;
  double m_time = 0.0;
  double m_unscaledTime = 0.0;
  double m_fixedTime = 0.0;
  double m_accumulator = 0.0;
  float m_deltaTime = 0.0f;
  float m_unscaledDeltaTime = 0.0f;
  float m_fixedDeltaTime = 0.02f;
  float m_timeScale = 1.0f;
  int m_maxFixedSteps = 8;
  std::uint64_t m_frameCount = 0;
  std::uint64_t m_fixedStepCount = 0;
  bool m_paused = false;
  std::optional<std::chrono::steady_clock::time_point> m_lastRealFrame;
};

}  // namespace coil
