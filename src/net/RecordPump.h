#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace coil {

// The main thread's side of an event component's queue: takes the queued
// records out in one batch and delivers them one at a time, oldest first.
// A record is taken out before it is delivered, so a delivery that throws
// loses only its own record (the rest wait for the next pass) and a delivery
// that resets the component, which clears the pump, leaves nothing dangling.
// The batch's storage is swapped with the queue's, so steady-state delivery
// allocates nothing. Main thread only.
template <class Record>
class RecordPump {
public:
  // Delivers until `stopBefore()` holds before a record, `stopAfter()` holds
  // after one, or `take(into)` (which must move every queued record into the
  // empty vector `into`) yields none. Failures of `deliver` reach the caller.
  template <class Take, class Deliver, class StopBefore, class StopAfter>
  void Run(Take&& take, Deliver&& deliver, StopBefore&& stopBefore, StopAfter&& stopAfter) {
    while (!stopBefore()) {
      if (m_at == m_batch.size()) {
        m_batch.clear();
        m_at = 0;
        take(m_batch);
        if (m_batch.empty()) return;
      }
      Record record = std::move(m_batch[m_at++]);
      deliver(record);
      if (stopAfter()) return;
    }
  }

  // Drops the records taken out and not yet delivered.
  void Clear() {
    m_batch.clear();
    m_at = 0;
  }
  // Records taken out and not yet delivered.
  std::size_t Held() const { return m_batch.size() - m_at; }

private:
  std::vector<Record> m_batch;
  std::size_t m_at = 0;
};

}  // namespace coil
