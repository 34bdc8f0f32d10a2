/*
 * Ties one message type to its handler behind an untyped interface, so that different types can
 * share one container.
 */
#pragma once

#include <functional>

#include "net/message/IProtobufMsgRegistInfo.h"
#include "net/message/ProtobufSerializer.h"

namespace coil::Zephly::Message {

template <class T>
class ProtobufMsgRegistInfo : public IProtobufMsgRegistInfo {
public:
  explicit ProtobufMsgRegistInfo(std::function<void(const T&)> onAction) : _onAction(std::move(onAction)) {}

  // Decoding failures raise ProtobufError before the handler runs.
  void OnBytes(std::span<const std::uint8_t> msg) override { _onAction(ProtobufSerializer::Deserialize<T>(msg)); }

private:
  // Receives a temporary that dies when OnBytes returns, so the handler must copy what it keeps.
  std::function<void(const T&)> _onAction;
};

}  // namespace coil::Zephly::Message
