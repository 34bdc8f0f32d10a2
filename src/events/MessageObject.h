#pragma once

#include <string>
#include <string_view>

#include "events/Value.h"

namespace coil::Tarnvik {

// A message of the notification bus: a name and a value (none, one value or
// an array of values).
class MessageObject {
public:
  static constexpr std::string_view ClassName = "Tarnvik.MessageObject";

  // A message named after its class, "Tarnvik.MessageObject".
  MessageObject() : MsgName(ClassName) {}
  MessageObject(std::string msgName, Value ev) : MsgValue(std::move(ev)), MsgName(std::move(msgName)) {}
  virtual ~MessageObject() = default;

  MessageObject(const MessageObject&) = default;
  MessageObject& operator=(const MessageObject&) = default;
  MessageObject(MessageObject&&) = default;
  MessageObject& operator=(MessageObject&&) = default;

  Value MsgValue;
  std::string MsgName;

protected:
  // For derived message classes, which name themselves:
  // `Fire() : MessageObject(ClassNameOf{"Game.Fire"}) {}`.
  struct ClassNameOf {
    std::string_view name;
  };
  explicit MessageObject(ClassNameOf own) : MsgName(own.name) {}
};

}  // namespace coil::Tarnvik
