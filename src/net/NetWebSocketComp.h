#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "events/CallbackSlot.h"
#include "net/RecordPump.h"
#include "net/tcp/Bytes.h"
#include "net/websocket/WebSocket.h"

namespace coil {

// Owns the game's one WebSocket connection, on the node "RUV/NetWebSocketComp"
// (registered as "NetWebSocketComp"). The connection raises its events on the
// I/O threads; each becomes a NetEventMessage in a locked queue, and once per
// rendered frame (Update) the main thread hands the queued records, oldest
// first, to five single-slot consumers:
//
//   onOpen      the empty string
//   onClose     the close message (the code is dropped)
//   onError     the error text (ErrorRecordText)
//   onMessage   a text message
//   onData      a binary message's bytes
//
// A pass delivers everything queued, also what the consumers cause, unless a
// consumer sets Pause: the pass then stops before the next record. A consumer
// that throws ends the pass (logged); its record is lost and the rest wait for
// the next frame.
//
// Nothing a connection raises after the component has let go of it reaches
// the queue: neither a connection replaced by Open, nor one dropped by Reset or
// the component's destruction. A connection the scripts closed keeps reporting
// (its onClose arrives) until the next Open. One instance lives at a time
// (CreateSocket). Main thread only.
class NetWebSocketComp : public Component {
public:
  class NetEventMessage {
  public:
    enum class Type {
      onOpen = 0,
      onClose = 1,
      onError = 2,
      onMessage = 3,
      onData = 4,
    };

    NetEventMessage(Type type, std::string msg, Zephcore::SharedBytes data)
        : type(type), msg(std::move(msg)), data(std::move(data)) {}

    Type type;
    // The close message, error text or text message; empty otherwise.
    std::string msg;
    // The bytes of an onData record; empty otherwise.
    Zephcore::SharedBytes data;
  };

  using TextCallback = std::function<void(const std::string&)>;
  using BytesCallback = std::function<void(const Zephcore::Bytes&)>;

  static constexpr const char* kClassName = "NetWebSocketComp";
  static constexpr const char* kUnknownError = "Unknown Error ";
  static constexpr const char* kLogPrefix = "=========================-------------------OnWebSocketTollandError :";

  NetWebSocketComp();
  ~NetWebSocketComp() override;

  // Destroys the live instance at once (closing its connection, dropping its
  // queued records), then finds or adds the component on "RUV/NetWebSocketComp",
  // resets it and makes it the live instance. Null (logged) without an engine
  // or a "RUV" node.
  static NetWebSocketComp* CreateSocket();
  static NetWebSocketComp* Instance() { return m_instance.Get(); }

  // A new empty queue, the five consumers cleared, then the connection (if
  // any) closed and dropped. Pause stays.
  void Reset();

  // Does nothing while the connection is open. Otherwise parses the address
  // (a malformed one throws Web::WebSocketAddressError and changes nothing),
  // closes and drops the previous connection and starts opening a new one.
  void Open(const std::string& url);
  // Closes the connection (its onClose still arrives) and lets go of it.
  void Close();
  // One text or binary frame; without a connection nothing happens.
  void Send(const std::string& message);
  void Send(const Zephcore::Bytes& data);

  bool Pause() const { return m_isPause; }
  void SetPause(bool pause) { m_isPause = pause; }

  void OnOpen(TextCallback cb) { m_onOpen.Set(std::move(cb)); }
  void OnClose(TextCallback cb) { m_onClose.Set(std::move(cb)); }
  void OnError(TextCallback cb) { m_onError.Set(std::move(cb)); }
  void OnMessage(TextCallback cb) { m_onMessage.Set(std::move(cb)); }
  void OnData(BytesCallback cb) { m_onData.Set(std::move(cb)); }

  // The text of an onError record: the error object's message when there is
  // one; otherwise "Unknown Error " followed by "Status Code from Server: {0}
  // and Message: {1}" when the upgrade got a response. A text that is not
  // empty is logged at information level after kLogPrefix.
  static std::string ErrorRecordText(const Web::WebSocketFailure& failure);

  // Settings of every connection opened from now on (process-wide; they survive Reset).
  static std::size_t MaxMessageSize() { return m_settings.maxMessageSize; }
  // At least one byte.
  static void SetMaxMessageSize(std::size_t bytes);
  // A PEM certificate trusted for wss:// besides the system store.
  static void AddTrustedRoot(const std::string& pem);
  static void ClearTrustedRoots() { m_settings.trustedRoots.clear(); }

  const std::shared_ptr<Web::WebSocket>& Connection() const { return m_webSocket; }
  std::size_t PendingCount() const;

  class EventQueue;

protected:
  void Update() override;
  void OnDestroy() override;

private:
  void DropConnection();
  void Deliver(const NetEventMessage& record);
  void TearDown();

  bool m_isPause = false;
  std::shared_ptr<Web::WebSocket> m_webSocket;
  CallbackSlot<const std::string&> m_onOpen;
  CallbackSlot<const std::string&> m_onClose;
  CallbackSlot<const std::string&> m_onError;
  CallbackSlot<const std::string&> m_onMessage;
  CallbackSlot<const Zephcore::Bytes&> m_onData;
  // Shared with the connection's handlers, which may outlive the component.
  std::shared_ptr<EventQueue> m_msgQueue;
  RecordPump<NetEventMessage> m_pump;
  bool m_tornDown = false;

  static inline Handle<NetWebSocketComp> m_instance;
  static inline Web::WebSocketSettings m_settings;
};

}  // namespace coil
