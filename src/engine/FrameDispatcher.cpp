/*
 * Drives Start and the frame callbacks from vectors of component pointers. A component stores its
 * own index in the start queue and in each pass list, negative when absent, which makes joining
 * idempotent and leaving a direct write. Add queues an unstarted component; RunStarts later calls
 * its Start and enters it in the lists its callback bits select, and Dispatch walks one list and
 * then closes its holes.
 */
#include "engine/FrameDispatcher.h"

#include "engine/Component.h"

namespace coil {
namespace {

// Indexed by Pass, so the order here must match that enum.
constexpr std::uint8_t kPassCallback[FrameDispatcher::kPassCount] = {kCallbackUpdate, kCallbackFixedUpdate,
                                                                     kCallbackLateUpdate};

}  // namespace

void FrameDispatcher::Add(Component& component) {
  if (!component.m_started) {
    if (component.m_startSlot >= 0) return;
    component.m_startSlot = static_cast<std::int32_t>(m_startQueue.size());
    m_startQueue.push_back(&component);
    return;
  }
  AddToPasses(component);
}

void FrameDispatcher::AddToPasses(Component& component) {
  for (int pass = 0; pass < kPassCount; ++pass) {
    if ((component.m_callbacks & kPassCallback[pass]) == 0 || component.m_listSlot[pass] >= 0) continue;
    component.m_listSlot[pass] = static_cast<std::int32_t>(m_lists[pass].size());
    m_lists[pass].push_back(&component);
  }
}

void FrameDispatcher::Remove(Component& component) {
  if (component.m_startSlot >= 0) {
    m_startQueue[static_cast<std::size_t>(component.m_startSlot)] = nullptr;
    component.m_startSlot = -1;
  }
  for (int pass = 0; pass < kPassCount; ++pass) {
    const std::int32_t slot = component.m_listSlot[pass];
    if (slot < 0) continue;
    // Nulled rather than erased, so a dispatch in progress keeps its indices and the slots stored
    // in other components stay right.
    m_lists[pass][static_cast<std::size_t>(slot)] = nullptr;
    component.m_listSlot[pass] = -1;
    m_holes[pass] = true;
  }
}

void FrameDispatcher::RunStarts() {
  // Starts may queue further components; the loop reaches them too.
  for (std::size_t i = 0; i < m_startQueue.size(); ++i) {
    Component* component = m_startQueue[i];
    if (component == nullptr) continue;
    m_startQueue[i] = nullptr;
    // Slot and flag are settled before Start runs: if Start disables and re-enables the component,
    // Add then sends it to the pass lists instead of queueing a second Start.
    component->m_startSlot = -1;
    component->m_started = true;
    component->Start();
    // Start may have destroyed or disabled the component, so its state is checked again before it
    // joins the passes.
    if (!component->IsDestroying() && component->m_enabledNotified) AddToPasses(*component);
  }
  m_startQueue.clear();
}

void FrameDispatcher::Dispatch(Pass pass) {
  std::vector<Component*>& list = m_lists[pass];
  // Components appended during the pass wait for the next one.
  const std::size_t count = list.size();
  switch (pass) {
    case kUpdate:
      for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = list[i]) component->Update();
      }
      break;
    case kFixedUpdate:
      for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = list[i]) component->FixedUpdate();
      }
      break;
    case kLateUpdate:
      for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = list[i]) component->LateUpdate();
      }
      break;
    case kPassCount:
      break;
  }
  Compact(pass);
}

void FrameDispatcher::Compact(Pass pass) {
  if (!m_holes[pass]) return;
  std::vector<Component*>& list = m_lists[pass];
  std::size_t kept = 0;
  for (Component* component : list) {
    if (component == nullptr) continue;
    // Survivors slide down in order and their stored slots follow: in [A, null, C], C moves from
    // slot 2 to 1 and the list shrinks to two.
    component->m_listSlot[pass] = static_cast<std::int32_t>(kept);
    list[kept++] = component;
  }
  list.resize(kept);
  m_holes[pass] = false;
}

std::size_t FrameDispatcher::Count(Pass pass) const {
  std::size_t count = 0;
  for (const Component* component : m_lists[pass]) count += component != nullptr ? 1 : 0;
  return count;
}

std::size_t FrameDispatcher::PendingStarts() const {
  std::size_t count = 0;
  for (const Component* component : m_startQueue) count += component != nullptr ? 1 : 0;
  return count;
}

}  // namespace coil
