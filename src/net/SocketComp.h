#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "events/CallbackSlot.h"
#include "net/NetEventMessage.h"
#include "net/NetEventQueue.h"
#include "net/RecordPump.h"
#include "net/tcp/IPackage.h"
#include "net/tcp/TcpConnection.h"

namespace coil {

// Owns the game's one TCP connection, on the node "RUV/SocketComp"
// (registered as "SocketComp"). The connection raises its events on I/O
// completion threads; each becomes a NetEventMessage in a locked queue, and
// once per rendered frame (Update) the main thread hands the queued records,
// oldest first, to six single-slot consumers:
//
//   OnConnecting, OnConnected, OnDisconnected   no arguments
//   onError                                     the error's message
//   OnSendMessage, OnReceiveMessage             the message bytes
//
// A peer that closes or resets the connection gives an empty
// OnReceiveMessage, then OnDisconnected; after a reset the end is delivered
// once, also when the consumer disconnects at that moment.
//
// A pass delivers everything queued, including records queued by the
// consumers it calls, unless a consumer sets Pause: the pass then stops
// before the next record. A record without a consumer is dropped. A consumer
// that throws ends the pass (logged); its record is lost and the rest wait
// for the next frame.
//
// One instance lives at a time (CreateSocket). A connection that the
// component drops is disposed, so nothing it raises afterwards reaches the
// queue. Main thread only.
class SocketComp : public Component {
public:
  using NetEventMessage = coil::NetEventMessage;
  using Callback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using BytesCallback = std::function<void(const Zephcore::Bytes&)>;

  static constexpr const char* kClassName = "SocketComp";
  // The text of an error raised without an error object.
  static constexpr const char* kUnknownError = "Unknown Error ";

  SocketComp();
  ~SocketComp() override;

  // Destroys the live instance at once (dropping its connection and queued
  // records), then finds or adds the component on "RUV/SocketComp", resets
  // it and makes it the live instance. Null (logged) without an engine or a
  // "RUV" node.
  static SocketComp* CreateSocket();
  // The live instance, or null.
  static SocketComp* Instance() { return m_instance.Get(); }

  // A new empty queue, the six consumers cleared, then the connection (if
  // any) disconnected and dropped; what it raises, its OnDisconnected
  // included, goes with the old queue. Pause and the package stay.
  void Reset();

  void SetPackage(std::shared_ptr<Zephly::Tcp::IPackage> pack) { m_package = std::move(pack); }

  // Does nothing while the connection reports connected. Otherwise a new
  // TcpConnection with the package replaces the previous one (dropped
  // without any further record) and connects to a numeric address. Fails
  // with Zephcore::ArgumentNullError when no package is set. A
  // non-numeric ip fails with boost::system::system_error and leaves the
  // new connection unconnected in place.
  void Connect(const std::string& ip, int port);
  // The same with a host name, resolved on the calling thread.
  void ConnectWWW(const std::string& www, int port);
  // Disconnects the connection (OnDisconnected when it was connected) and
  // drops it; a failure to shut down or close is rethrown after the drop.
  void Disconnect();
  // Packs and sends through the connection (OnSendMessage first); without a
  // connection the bytes are dropped. On an unconnected connection the
  // record is queued and the send fails with Zephly::Tcp::TcpSocketError.
  // Bytes past the send backlog limit are not sent: an onError record takes
  // the place of their OnSendMessage.
  void Send(const Zephcore::Bytes& bytes);

  bool Pause() const { return m_isPause; }
  void SetPause(bool pause) { m_isPause = pause; }

  // The send backlog limit of every connection the component makes, and of
  // the current one (Zephly::Tcp::TcpSocket::SetSendBacklogLimit): a Send
  // past it delivers onError and sends nothing. It survives Reset.
  int SendBacklogLimit() const { return m_sendBacklogLimit; }
  void SetSendBacklogLimit(int limit);

  // Replace the consumer of one record type; an empty callable removes it.
  void OnConnecting(Callback cb) { m_onConnecting.Set(std::move(cb)); }
  void OnConnected(Callback cb) { m_onConnected.Set(std::move(cb)); }
  void OnDisconnected(Callback cb) { m_onDisconnected.Set(std::move(cb)); }
  void OnError(ErrorCallback cb) { m_onError.Set(std::move(cb)); }
  void OnReceiveMessage(BytesCallback cb) { m_onReceiveMessage.Set(std::move(cb)); }
  void OnSendMessage(BytesCallback cb) { m_onSendMessage.Set(std::move(cb)); }

  // The current connection, or null.
  const std::shared_ptr<Zephly::Tcp::TcpConnection>& Connection() const { return m_socket; }
  // Records queued and not yet delivered.
  std::size_t PendingCount() const;

protected:
  void Update() override;
  void OnDestroy() override;

private:
  template <class ConnectCall>
  void ConnectWith(ConnectCall connect);
  void Subscribe(Zephly::Tcp::TcpConnection& connection);
  // Disposes the connection and stops taking its records; with
  // keepDisconnectRecord the OnDisconnected its disconnect raises on this
  // thread is still queued.
  void DropConnection(bool keepDisconnectRecord);
  void Deliver(const NetEventMessage& record);
  void TearDown();

  bool m_isPause = false;
  int m_sendBacklogLimit = Zephly::Tcp::TcpSocket::kDefaultSendBacklogLimit;
  std::shared_ptr<Zephly::Tcp::TcpConnection> m_socket;
  // The queue the connection's records go to, and its source there.
  std::shared_ptr<NetEventQueue> m_socketQueue;
  NetEventQueue::SourceId m_source = 0;
  std::shared_ptr<Zephly::Tcp::IPackage> m_package;
  CallbackSlot<> m_onConnecting;
  CallbackSlot<> m_onConnected;
  CallbackSlot<> m_onDisconnected;
  CallbackSlot<const std::string&> m_onError;
  CallbackSlot<const Zephcore::Bytes&> m_onSendMessage;
  CallbackSlot<const Zephcore::Bytes&> m_onReceiveMessage;
  // Shared with the connection's enqueue handlers, which may outlive the component.
  std::shared_ptr<NetEventQueue> m_msgQueue;
  RecordPump<NetEventMessage> m_pump;
  bool m_tornDown = false;

  static inline Handle<SocketComp> m_instance;
};

}  // namespace coil
