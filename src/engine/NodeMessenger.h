#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace coil {

class Engine;

// A message for a scene node named by the sender: which node, which
// operation, one string. The argument may be a secret (a token): it is
// handed to the receiver and never logged.
struct NodeMessage {
  std::string nodeName;
  std::string operation;
  std::string argument;
};

// Sends messages to named scene nodes, as a host app does from outside the
// engine. Messages wait in a locked queue and are delivered on the main
// thread at the start of a frame's Update phase: to the first active node of
// that name (Engine::Find), to each of its components that is a
// NodeMessageTarget and has the operation, in component order. A message for
// a missing node, or one that no component takes, is a logged warning and
// nothing else; a receiver that throws has its error logged and the next
// message is delivered all the same. Messages posted while others are
// delivered wait for the next frame.
class NodeMessenger {
public:
  // From any thread: delivered at the next delivery point.
  void Post(NodeMessage message);
  // Main thread: delivered in the frame numbered `frame` (Engine::FrameCount)
  // or, when that has passed, at the next delivery point.
  void PostAtFrame(NodeMessage message, std::uint64_t frame);
  // Messages waiting.
  std::size_t PendingCount() const;
  // Drops every waiting message.
  void Clear();

  // Delivers the messages due in frame `frame`; called by the engine's frame loop.
  void Deliver(Engine& engine, std::uint64_t frame);

private:
  struct Pending {
    NodeMessage message;
    std::uint64_t frame = 0;
  };

  static void DeliverOne(Engine& engine, const NodeMessage& message);

  mutable std::mutex m_lock;
  std::vector<Pending> m_pending;
  // Kept between frames so that delivery allocates nothing in steady state.
  std::vector<Pending> m_delivering;
  std::vector<Pending> m_later;
};

}  // namespace coil
