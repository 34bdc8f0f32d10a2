/*
 * Gives scripts a handle-checked front to the WebSocket component, which does the work and owns
 * the connection, the queue and the callbacks. Nothing but the handle is kept here, so each call
 * looks the component up again. When the component is gone, operations are dropped with a warning.
 */
#include "net/NetWebSocket.h"

#include <stdexcept>
#include <utility>

#include "diag/Log.h"

namespace coil {

// CreateSocket tears down the live component before it makes the new one, so a failure here does
// not bring the previous connection back.
NetWebSocket::NetWebSocket() {
  NetWebSocketComp* component = NetWebSocketComp::CreateSocket();
  if (component == nullptr) {
    throw std::runtime_error("NetWebSocket: cannot make the WebSocket component (is there an engine with \"RUV\"?)");
  }
  m_webSocket = Handle<NetWebSocketComp>(component);
}

NetWebSocketComp* NetWebSocket::LiveComponent(const char* operation) const {
  NetWebSocketComp* component = m_webSocket.Get();
  if (component == nullptr) {
    Halden::Log::Waring(std::string("NetWebSocket.") + operation +
                            ": ignored, a newer NetWebSocket has replaced this one's component",
                        NetWebSocketComp::kClassName);
  }
  return component;
}

// A malformed address throws out of the component before it drops its current connection, and a
// connection that is already open makes the call do nothing.
void NetWebSocket::Open(const std::string& url) {
  if (NetWebSocketComp* component = LiveComponent("Open")) component->Open(url);
}

void NetWebSocket::Close() {
  if (NetWebSocketComp* component = LiveComponent("Close")) component->Close();
}

// Between Close and the next Open the component holds no socket, and the message is silently
// discarded.
void NetWebSocket::Send(const std::string& message) {
  if (NetWebSocketComp* component = LiveComponent("Send")) component->Send(message);
}

void NetWebSocket::Send(const Zephcore::Bytes& data) {
  if (NetWebSocketComp* component = LiveComponent("Send")) component->Send(data);
}

// Uses the handle directly, so polling a replaced component does not fill the log.
bool NetWebSocket::Pause() const {
  const NetWebSocketComp* component = m_webSocket.Get();
  return component != nullptr && component->Pause();
}

void NetWebSocket::SetPause(bool pause) {
  if (NetWebSocketComp* component = LiveComponent("Pause")) component->SetPause(pause);
}

// Callbacks are stored on the component and survive a later Open, but its Reset clears them.
void NetWebSocket::OnOpen(TextCallback cb) {
  if (NetWebSocketComp* component = LiveComponent("OnOpen")) component->OnOpen(std::move(cb));
}

void NetWebSocket::OnClose(TextCallback cb) {
  if (NetWebSocketComp* component = LiveComponent("OnClose")) component->OnClose(std::move(cb));
}

void NetWebSocket::OnError(TextCallback cb) {
  if (NetWebSocketComp* component = LiveComponent("OnError")) component->OnError(std::move(cb));
}

void NetWebSocket::OnMessage(TextCallback cb) {
  if (NetWebSocketComp* component = LiveComponent("OnMessage")) component->OnMessage(std::move(cb));
}

void NetWebSocket::OnData(BytesCallback cb) {
  if (NetWebSocketComp* component = LiveComponent("OnData")) component->OnData(std::move(cb));
}

}  // namespace coil
