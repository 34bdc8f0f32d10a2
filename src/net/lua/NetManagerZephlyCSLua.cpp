#include "bind/Bind.h"
#include "net/NetManagerZephlyCS.h"
#include "net/lua/NetBindings.h"
#include "net/lua/RequestOperationsLua.h"

namespace coil::Zephly::Lua {

void BindNetManagerZephlyCS(Script::Binder& b) {
  using M = NetManagerZephlyCS;
  auto c = b.Class<M>("NetManagerZephlyCS", "The game's connection; its callbacks run on the main thread, once per frame.")
      .Constructor<>("Replaces the socket component (and any older manager's connection) with a new one.")
      .Method("RegConnectingCallback", &M::RegConnectingCallback, "fn() when a connect starts.", Script::Params{"cb"})
      .Method("RegConnectedCallback", &M::RegConnectedCallback, "fn() when the connection is established.",
              Script::Params{"cb"})
      .Method("RegDisconnectedCallback", &M::RegDisconnectedCallback,
              "fn() when the peer closes or resets the connection, or the client disconnects.",
              Script::Params{"cb"})
      .Method("RegOnErrorallback", &M::RegOnErrorallback,
              "fn(message) when connecting fails, or a send is refused because too much waits to be sent.",
              Script::Params{"cb"})
      .Method("RegOnSendMessageMessage", &M::RegOnSendMessageMessage, "fn(bytes) for every message sent.",
              Script::Params{"cb"})
      .Method("RegOnReceiveMessageMessage", &M::RegOnReceiveMessageMessage,
              "fn(bytes) for every received chunk; an empty string when the peer closes or resets the connection.",
              Script::Params{"cb"})
      .Method("RegOnPack", &M::RegOnPack, "Stores fn(bytes, reply) on the package, which does not call it.",
              Script::Params{"cb"})
      .Method("RegOnUnpack", &M::RegOnUnpack, "Stores fn(bytes, reply) on the package, which does not call it.",
              Script::Params{"cb"})
      .Method("RegResetCallback", &M::RegResetCallback, "fn() called by Reset.", Script::Params{"cb"})
      .Method("Reset", &M::Reset, "Calls the reset callback; the connection is untouched.")
      .Method("ConnectIPPort", &M::ConnectIPPort, "Connects to a numeric address and port unless connected.",
              Script::Params{"ip", "port"})
      .Method("ConnectWWW", &M::ConnectWWW, "Resolves a host name (blocking) and connects unless connected.",
              Script::Params{"ip", "port"})
      .Method("Disconnect", &M::Disconnect, "Disconnects and drops the connection.")
      .Method("Send", &M::Send, "Sends the bytes; dropped when there is no connection.", Script::Params{"bytes"});
  BindRequestOperations(c, "the socket component is replaced");
  c.Property("Pause", &M::Pause, &M::SetPause, "While true, received events wait in the queue.")
      .Property("SendBacklogLimit", &M::SendBacklogLimit, &M::SetSendBacklogLimit,
                "The most bytes that may wait to be sent (16 MiB); a send past it gives the error callback.");
}

}  // namespace coil::Zephly::Lua
