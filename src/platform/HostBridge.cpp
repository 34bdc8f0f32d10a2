#include "platform/HostBridge.h"

namespace coil {
namespace {

std::shared_ptr<HostBridge>& Installed() {
  static std::shared_ptr<HostBridge> host;
  return host;
}

}  // namespace

HostType TypeOf(const HostValue& value) {
  switch (value.index()) {
    case 1: return HostType::Int;
    case 2: return HostType::Long;
    case 3: return HostType::Bool;
    case 4: return HostType::String;
    default: return HostType::Void;
  }
}

const char* HostTypeName(HostType type) {
  switch (type) {
    case HostType::Void: return "void";
    case HostType::Int: return "int";
    case HostType::Long: return "long";
    case HostType::Bool: return "boolean";
    case HostType::String: return "String";
  }
  return "?";
}

std::string HostValueText(const HostValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* l = std::get_if<std::int64_t>(&value)) return std::to_string(*l);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

std::string HostCall::Describe() const {
  return (target == Target::ActivityMethod ? std::string("activity") : className) + "." + method;
}

std::shared_ptr<HostBridge> HostBridge::Current() { return Installed(); }

std::shared_ptr<HostBridge> HostBridge::Install(std::shared_ptr<HostBridge> host) {
  std::shared_ptr<HostBridge> previous = std::move(Installed());
  Installed() = std::move(host);
  return previous;
}

HostValue HostBridge::Invoke(const HostCall& call) {
  // Held for the call, which may install another host.
  const std::shared_ptr<HostBridge> host = Current();
  if (!host) throw HostCallError("no host app to call " + call.Describe());
  HostValue answer = host->Call(call);
  if (TypeOf(answer) != call.result) {
    throw HostCallError(call.Describe() + " answered " + HostTypeName(TypeOf(answer)) + " where " +
                        HostTypeName(call.result) + " was expected");
  }
  return answer;
}

}  // namespace coil
