/*
 * Ties a tween manager to an engine's frame: a component on a persistent node owns the manager and
 * hands it the time step of each update pass. Of finds the living driver of an engine or makes
 * one, and remembers it in a list shared by all engines. Awake has to run before tweens can be
 * made, and OnDestroy ends them and closes the manager.
 */
#include "engine/tween/TweenDriver.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"

namespace coil {

namespace {

// Drivers of the engines alive; stale handles are dropped as they are met.
std::vector<Handle<TweenDriver>>& Drivers() {
  static std::vector<Handle<TweenDriver>> drivers;
  return drivers;
}

}  // namespace

TweenDriver::TweenDriver() = default;

void TweenDriver::Awake() {
  // Acquire makes no tweens while m_engine is null, and each handle made gets a copy of m_driver.
  m_manager.m_driver = Handle<TweenDriver>(this);
  m_manager.m_engine = &GetEngine();
}

void TweenDriver::FixedUpdate() {
  const Engine& engine = GetEngine();
  // Real time is not counted per fixed step: a fixed step is its delta either way.
  m_manager.Advance(engine.FixedDeltaTime(), engine.FixedDeltaTime(), engine.FrameCount(), UpdateType::Fixed);
}

void TweenDriver::Update() {
  const Engine& engine = GetEngine();
  m_manager.Advance(engine.DeltaTime(), engine.UnscaledDeltaTime(), engine.FrameCount());
}

void TweenDriver::LateUpdate() {
  const Engine& engine = GetEngine();
  m_manager.Advance(engine.DeltaTime(), engine.UnscaledDeltaTime(), engine.FrameCount(), UpdateType::Late);
}

void TweenDriver::OnDestroy() {
  m_manager.KillAll(false);
  // From here on Acquire gives no record and Advance returns at once; a pass already running stops
  // at its next tween.
  m_manager.m_closed = true;
}

TweenManager* TweenManager::Of(Engine& engine) {
  auto& drivers = Drivers();
  // With the dead handles gone, the loop can use Get without a null test.
  std::erase_if(drivers, [](const Handle<TweenDriver>& handle) { return !handle.IsAlive(); });
  for (const Handle<TweenDriver>& handle : drivers) {
    TweenDriver* driver = handle.Get();
    // A driver being destroyed is passed over, as its manager closes in OnDestroy.
    if (&driver->GetEngine() == &engine && !driver->IsDestroying()) return &driver->Manager();
  }
  Node* node = engine.CreateNode("TweenManager");
  if (node == nullptr) {
    EngineLog::Error("TweenManager.Of: cannot create the node \"TweenManager\"");
    return nullptr;
  }
  node->SetPersistent();
  TweenDriver* driver = node->AddComponent<TweenDriver>();
  if (driver == nullptr) {
    EngineLog::Error("TweenManager.Of: cannot add the tween driver");
    // Removes the new node, so a failed attempt leaves none behind.
    node->DestroyNow();
    return nullptr;
  }
  drivers.emplace_back(driver);
  return &driver->Manager();
}

TweenManager* TweenManager::Current() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? Of(*engine) : nullptr;
}

}  // namespace coil
