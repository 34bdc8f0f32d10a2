#pragma once

#include <atomic>

namespace coil::Zephly::Tcp {

// Which end of one connection has been reported, so that the completion
// threads and the client's Disconnect, which may meet at any moment, report it
// once between them. Each Claim returns true for the one caller that is to
// report.
class ConnectionEnd {
public:
  // The peer's end of stream: the first end of any kind.
  bool ClaimPeerClose() { return ClaimFromOpen(State::PeerClosed); }
  // A failed send or receive (a reset peer): the first end of any kind. After
  // a reported end of stream it reports nothing but still marks the end as a
  // failure, so that the client's Disconnect does not report it again.
  bool ClaimFailure() {
    State state = m_state.load(std::memory_order_acquire);
    while (state == State::Open || state == State::PeerClosed) {
      if (m_state.compare_exchange_weak(state, State::Failed, std::memory_order_acq_rel)) {
        return state == State::Open;
      }
    }
    return false;
  }
  // The client's disconnect: unless it was reported already, by a failure or
  // by the client. After the peer's end of stream it is reported again, as
  // the client's own.
  bool ClaimClientClose() {
    State state = m_state.load(std::memory_order_acquire);
    while (state == State::Open || state == State::PeerClosed) {
      if (m_state.compare_exchange_weak(state, State::ClientClosed, std::memory_order_acq_rel)) return true;
    }
    return false;
  }

  bool Ended() const { return m_state.load(std::memory_order_acquire) != State::Open; }
  bool Failed() const { return m_state.load(std::memory_order_acquire) == State::Failed; }

private:
  enum class State { Open, PeerClosed, Failed, ClientClosed };

  bool ClaimFromOpen(State end) {
    State expected = State::Open;
    return m_state.compare_exchange_strong(expected, end, std::memory_order_acq_rel);
  }

  std::atomic<State> m_state{State::Open};
};

}  // namespace coil::Zephly::Tcp
