/*
 * Queues messages for named nodes and hands them to the components that accept them. Posting
 * appends to m_pending; Deliver swaps that queue out, runs the messages whose frame has come and
 * puts the others back in front. The lock covers only the queue, not the receivers, so a receiver
 * can post without deadlock, and its message waits for the next Deliver.
 */
#include "engine/NodeMessenger.h"

#include <exception>
#include <utility>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Handle.h"
#include "engine/Node.h"
#include "engine/NodeMessageTarget.h"

namespace coil {
namespace {

// Names of the message in log lines; the argument stays out of them.
std::string Describe(const NodeMessage& message) {
  return "'" + message.operation + "' for the node '" + message.nodeName + "'";
}

}  // namespace

// Frame 0 is never above an unsigned frame number, so the next Deliver takes the message.
void NodeMessenger::Post(NodeMessage message) { PostAtFrame(std::move(message), 0); }

void NodeMessenger::PostAtFrame(NodeMessage message, std::uint64_t frame) {
  std::lock_guard guard(m_lock);
  m_pending.push_back({std::move(message), frame});
}

std::size_t NodeMessenger::PendingCount() const {
  std::lock_guard guard(m_lock);
  return m_pending.size();
}

void NodeMessenger::Clear() {
  std::lock_guard guard(m_lock);
  m_pending.clear();
}

void NodeMessenger::Deliver(Engine& engine, std::uint64_t frame) {
  {
    std::lock_guard guard(m_lock);
    if (m_pending.empty()) return;
    m_delivering.swap(m_pending);
  }
  m_later.clear();
  for (Pending& pending : m_delivering) {
    // A message posted for frame 12 is kept at frame 10 and delivered at 12 or the first later
    // call.
    if (pending.frame > frame) {
      m_later.push_back(std::move(pending));
    } else {
      DeliverOne(engine, pending.message);
    }
  }
  m_delivering.clear();
  if (m_later.empty()) return;
  std::lock_guard guard(m_lock);
  // Those that wait keep their place before the ones posted meanwhile.
  m_pending.insert(m_pending.begin(), std::make_move_iterator(m_later.begin()),
                   std::make_move_iterator(m_later.end()));
  m_later.clear();
}

void NodeMessenger::DeliverOne(Engine& engine, const NodeMessage& message) {
  Node* node = engine.Find(message.nodeName);
  // The message is dropped here, not queued again for a node that may appear later.
  if (node == nullptr || node->IsDestroying()) {
    EngineLog::Warning("NodeMessenger: no node for the message " + Describe(message));
    return;
  }
  // Receivers may add or destroy components: the targets are taken first and
  // each is resolved again before its turn.
  std::vector<Handle<Component>> targets;
  for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* component = node->ComponentAt(i);
    if (dynamic_cast<NodeMessageTarget*>(component) != nullptr) targets.emplace_back(component);
  }
  bool taken = false;
  for (const Handle<Component>& handle : targets) {
    Component* component = handle.Get();
    if (component == nullptr || component->IsDestroying()) continue;
    try {
      // The call stands left of ||, so later targets still get the message after one has taken it.
      taken = dynamic_cast<NodeMessageTarget*>(component)->ReceiveNodeMessage(message.operation, message.argument) ||
              taken;
    } catch (const std::exception& error) {
      // A failed receiver did have the operation, so the closing warning is suppressed.
      taken = true;
      EngineLog::Error("NodeMessenger: the message " + Describe(message) + " failed: " + error.what());
    }
  }
  if (!taken) EngineLog::Warning("NodeMessenger: no component takes the message " + Describe(message));
}

}  // namespace coil
