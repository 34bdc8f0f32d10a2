#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace coil {

class Component;

// The engine's per-frame component lists: components waiting for Start, and
// one dense list per frame callback (Update, FixedUpdate, LateUpdate).
//
// Lists are edited during dispatch: a component that leaves is nulled in
// place, one that joins is appended and first called on the next pass, and
// holes are closed after each pass. Steady state allocates nothing.
class FrameDispatcher {
public:
  enum Pass : int { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2, kPassCount = 3 };

  // A component became enabled-and-active: queue it for Start, or for its
  // frame passes if it has started already. Idempotent.
  void Add(Component& component);
  // It stopped being enabled-and-active.
  void Remove(Component& component);

  // Starts every queued component, including ones queued by a Start.
  void RunStarts();
  void Dispatch(Pass pass);

  std::size_t Count(Pass pass) const;
  std::size_t PendingStarts() const;

private:
  void AddToPasses(Component& component);
  void Compact(Pass pass);

  std::vector<Component*> m_lists[kPassCount];
  bool m_holes[kPassCount] = {false, false, false};
  std::vector<Component*> m_startQueue;
};

}  // namespace coil
