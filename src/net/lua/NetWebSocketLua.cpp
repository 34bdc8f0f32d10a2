#include "bind/Bind.h"
#include "net/NetWebSocket.h"
#include "net/NetWebSocketComp.h"
#include "net/lua/NetBindings.h"

namespace coil::Zephly::Lua {

void BindNetWebSocket(Script::Binder& b) {
  using W = NetWebSocket;
  using C = NetWebSocketComp;
  using SendText = void (W::*)(const std::string&);
  using SendData = void (W::*)(const Zephcore::Bytes&);
  b.Class<W>("NetWebSocket", "The game's WebSocket connection; its callbacks run on the main thread, once per frame.")
      .Constructor<>("Replaces the WebSocket component (closing any older object's connection) with a new one.")
      .Method("Open", &W::Open,
              "Opens a ws:// or wss:// address unless open; a malformed address is an error and changes nothing.",
              Script::Params{"url"})
      .Method("Close", &W::Close, "Closes the connection; the close callback follows.")
      .Method("Send", static_cast<SendText>(&W::Send),
              "Sends the string as one text message; nothing without a connection.", Script::Params{"text"})
      .Method("SendBytes", static_cast<SendData>(&W::Send),
              "Sends the bytes as one binary message; nothing without a connection.", Script::Params{"bytes"})
      .Property("Pause", &W::Pause, &W::SetPause, "While true, received events wait in the queue.")
      .Method("OnOpen", &W::OnOpen, "fn(\"\") when the connection has opened.", Script::Params{"cb"})
      .Method("OnClose", &W::OnClose, "fn(message) when the connection has closed, with the peer's close message.",
              Script::Params{"cb"})
      .Method("OnError", &W::OnError, "fn(text) when the connection has failed.", Script::Params{"cb"})
      .Method("OnMessage", &W::OnMessage, "fn(text) for every text message received.", Script::Params{"cb"})
      .Method("OnData", &W::OnData, "fn(bytes) for every binary message received.", Script::Params{"cb"})
      .StaticProperty("MaxMessageSize", &C::MaxMessageSize, &C::SetMaxMessageSize,
                      "The largest message received, in bytes (64 MiB); a larger one fails the connection.")
      .Static("AddTrustedRoot", &C::AddTrustedRoot,
              "Trusts a PEM certificate for wss:// besides the system's, for connections opened from now on.",
              Script::Params{"pem"})
      .Static("ClearTrustedRoots", &C::ClearTrustedRoots, "Forgets the certificates added by AddTrustedRoot.");
}

}  // namespace coil::Zephly::Lua
