#pragma once

#include <string>
#include <utility>

#include "net/tcp/Bytes.h"

namespace coil {

// One connection event waiting in SocketComp's queue for the main thread.
class NetEventMessage {
public:
  enum class Type {
    OnConnecting = 0,
    OnConnected = 1,
    OnDisconnected = 2,
    onError = 3,
    OnSendMessage = 4,
    OnReceiveMessage = 5,
  };

  NetEventMessage(Type type, std::string msg, Zephcore::SharedBytes data)
      : type(type), msg(std::move(msg)), data(std::move(data)) {}

  Type type;
  // The error text of an onError record; empty otherwise.
  std::string msg;
  // The message bytes of OnSendMessage and OnReceiveMessage records; empty
  // otherwise. A received message shares the connection's array.
  Zephcore::SharedBytes data;
};

}  // namespace coil
