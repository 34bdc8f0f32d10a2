#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "net/NetEventMessage.h"

namespace coil {

// The locked queue between a connection's event handlers, which run on the
// I/O completion threads and the main thread, and the main thread's
// per-frame delivery. Its lock guards the queue alone and is never held while
// anything else runs, so it is the innermost lock of all.
//
// Records are accepted only from the source (connection) currently open. A
// connection being dropped is closed first: from then on only records raised
// on the closing thread are taken, so the OnDisconnected that its disconnect
// raises there is queued while a completion still finishing on an I/O thread
// adds nothing after it.
class NetEventQueue {
public:
  using SourceId = std::uint64_t;

  NetEventQueue() = default;
  NetEventQueue(const NetEventQueue&) = delete;
  NetEventQueue& operator=(const NetEventQueue&) = delete;

  // A new source whose records are accepted from now on; the previous one stops being accepted.
  SourceId Open();
  // Stops accepting records of source except from the calling thread, until Close.
  void BeginClose(SourceId source);
  // Stops accepting records of source from any thread. With ensureDisconnected,
  // first queues an OnDisconnected record of source unless one was accepted
  // before, in the same step, so that a record raised on another thread
  // cannot slip in between.
  void Close(SourceId source, bool ensureDisconnected = false);

  // Appends a record of source; false (the record dropped) when source is not accepted.
  bool Push(SourceId source, NetEventMessage message);

  // Moves every queued record, oldest first, into `into`, which must be
  // empty. The two vectors swap storage, so the capacity of a drained vector
  // is reused and steady-state delivery allocates nothing.
  void TakeAll(std::vector<NetEventMessage>& into);

  std::size_t Count() const;

private:
  mutable std::mutex m_mutex;
  std::vector<NetEventMessage> m_records;
  SourceId m_lastSource = 0;
  SourceId m_open = 0;
  SourceId m_closing = 0;
  // The last source whose OnDisconnected record was accepted.
  SourceId m_disconnected = 0;
  std::thread::id m_closingThread;
};

}  // namespace coil
