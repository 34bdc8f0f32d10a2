#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/NodeMessageTarget.h"

namespace coil {

// The component through which the host app answers: it lives on the
// persistent node "RUV/Response", and the host sends it (node "Response",
// operation, one string) messages (NodeMessenger). Each operation writes a
// debug line under a module named after it and hands the body, untouched,
// to PlatformManager's current binding (BasePlatform::InvokeCallback).
class Response : public Component, public NodeMessageTarget {
public:
  static constexpr const char* kClassName = "Response";

  // The token is a secret: the line says only that one arrived.
  void OnTokenRefresh(const std::string& token);
  void OnClickBack();
  void OnGetQRCode(const std::string& returnJsonString);
  void OnShareCircleCompleted(const std::string& returnJsonString);
  void OnAdCallback(const std::string& returnJsonString);

  bool ReceiveNodeMessage(std::string_view operation, const std::string& argument) override;
};

}  // namespace coil
