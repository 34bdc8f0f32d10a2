/*
 * Routes encoded messages to typed handlers through a process-wide map keyed by full type name.
 * Init has the declared classes register, and Dispatch finds the entry, which decodes the bytes
 * and calls the handler.
 */
#include "net/message/ProtobufMsgRegister.h"

#include <google/protobuf/descriptor.h>

#include <unordered_map>

#include "net/message/BinaryRegistHelper.h"
#include "net/message/ProtobufMsgBase.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

// Created on first use, so registering during static initialization works.
std::unordered_map<std::string, std::shared_ptr<IProtobufMsgRegistInfo>>& Msgs() {
  static std::unordered_map<std::string, std::shared_ptr<IProtobufMsgRegistInfo>> _msgs;
  return _msgs;
}

}  // namespace

void ProtobufMsgRegister::Init() { ProtobufRegistHelper::Init(); }

void ProtobufMsgRegister::Add(const std::string& fullName, std::shared_ptr<IProtobufMsgRegistInfo> info) {
  // A duplicate name throws and leaves the first entry in force.
  if (!Msgs().emplace(fullName, std::move(info)).second) {
    throw Zephcore::ArgumentError("ProtobufMsgRegister.Regist: " + fullName + " is already registered");
  }
}

void ProtobufMsgRegister::Unregist(const google::protobuf::Descriptor* type) {
  // A null type or an unregistered one is ignored.
  if (type) Msgs().erase(type->full_name());
}

void ProtobufMsgRegister::Dispatch(const std::string& key, std::span<const std::uint8_t> bytes) {
  auto it = Msgs().find(key);
  if (it == Msgs().end()) {
    throw Zephcore::KeyNotFoundError("ProtobufMsgRegister.Dispatch: no handler for " + key);
  }
  // Held, so that a handler may unregister itself.
  std::shared_ptr<IProtobufMsgRegistInfo> info = it->second;
  info->OnBytes(bytes);
}

void ProtobufMsgRegister::Reset() {
  // Handlers are dropped before the instances they may have captured.
  Msgs().clear();
  ProtobufRegistHelper::Reset();
}

}  // namespace coil::Zephly::Message
