/*
 * Routes binary messages to handlers kept in one process-wide map. Init lets the declared message
 * classes add their handlers through Regist, and Dispatch then looks up a key and runs its handler
 * on a fresh reader.
 */
#include "net/message/BinaryMsgRegister.h"

#include <string>
#include <unordered_map>

#include "net/message/BinaryMsgBase.h"
#include "net/message/BinaryRegistHelper.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

// Built on first use, so a registration made during static initialization finds a live map.
std::unordered_map<int, BinaryMsgRegister::Handler>& Msgs() {
  static std::unordered_map<int, BinaryMsgRegister::Handler> _msgs;
  return _msgs;
}

}  // namespace

void BinaryMsgRegister::Init() { BinaryRegistHelper::Init(); }

void BinaryMsgRegister::Regist(int key, Handler onMsg) {
  if (!onMsg) throw Zephcore::ArgumentNullError("BinaryMsgRegister.Regist: handler is empty");
  // emplace keeps the existing handler, so a duplicate key throws without replacing it.
  if (!Msgs().emplace(key, std::move(onMsg)).second) {
    throw Zephcore::ArgumentError("BinaryMsgRegister.Regist: key " + std::to_string(key) + " is already registered");
  }
}

void BinaryMsgRegister::Unregist(int key) { Msgs().erase(key); }

void BinaryMsgRegister::Dispatch(int key, std::span<const std::uint8_t> bytes) {
  auto it = Msgs().find(key);
  if (it == Msgs().end()) {
    throw Zephcore::KeyNotFoundError("BinaryMsgRegister.Dispatch: no handler for key " + std::to_string(key));
  }
  // A copy, so that a handler may unregister itself.
  Handler handler = it->second;
  // Stream and reader end with this call, so a handler must not keep a reference to the reader.
  MemoryStream stream(bytes);
  BinaryReader reader(stream);
  handler(reader);
}

void BinaryMsgRegister::Reset() {
  // Handlers go first, since they may capture the instances destroyed next.
  Msgs().clear();
  BinaryRegistHelper::Reset();
}

}  // namespace coil::Zephly::Message
