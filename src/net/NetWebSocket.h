#pragma once

#include <string>

#include "engine/Handle.h"
#include "net/NetWebSocketComp.h"
#include "net/tcp/Bytes.h"

namespace coil {

// The scripts' object over the WebSocket component. Making one replaces the
// live NetWebSocketComp (NetWebSocketComp::CreateSocket): the previous
// component's connection is closed and nothing more reaches its callbacks.
// Operations on an object whose component has been replaced only log a
// warning. Main thread only.
class NetWebSocket {
public:
  using TextCallback = NetWebSocketComp::TextCallback;
  using BytesCallback = NetWebSocketComp::BytesCallback;

  // Fails with std::runtime_error when the component cannot be made (no
  // engine or no "RUV" node).
  NetWebSocket();
  NetWebSocket(const NetWebSocket&) = delete;
  NetWebSocket& operator=(const NetWebSocket&) = delete;

  void Open(const std::string& url);
  void Close();
  void Send(const std::string& message);
  void Send(const Zephcore::Bytes& data);

  // The component's Pause; false, and not settable, once the component is gone.
  bool Pause() const;
  void SetPause(bool pause);

  void OnOpen(TextCallback cb);
  void OnClose(TextCallback cb);
  void OnError(TextCallback cb);
  void OnMessage(TextCallback cb);
  void OnData(BytesCallback cb);

  // The component this object made, or null once it has been replaced or destroyed.
  NetWebSocketComp* WebSocketComponent() const { return m_webSocket.Get(); }

private:
  NetWebSocketComp* LiveComponent(const char* operation) const;

  Handle<NetWebSocketComp> m_webSocket;
};

}  // namespace coil
