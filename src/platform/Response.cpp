#include "platform/Response.h"

#include "diag/Log.h"
#include "platform/HostApi.h"
#include "platform/PlatformManager.h"

namespace coil {
namespace {

constexpr const char* kClickBackLine = "content";
constexpr const char* kTokenArrivedLine = "a new token arrived";

void Forward(const char* msgId, const std::string& body) {
  PlatformManager::GetInstance()->CurPlatform()->InvokeCallback(msgId, body);
}

}  // namespace

void Response::OnTokenRefresh(const std::string& token) {
  Halden::Log::Debug(kTokenArrivedLine, HostApi::kOnTokenRefresh);
  Forward(HostApi::kOnTokenRefresh, token);
}

void Response::OnClickBack() {
  Halden::Log::Debug(kClickBackLine, HostApi::kOnClickBack);
  Forward(HostApi::kOnClickBack, "");
}

void Response::OnGetQRCode(const std::string& returnJsonString) {
  Halden::Log::Debug(returnJsonString, HostApi::kOnGetQRCode);
  Forward(HostApi::kOnGetQRCode, returnJsonString);
}

void Response::OnShareCircleCompleted(const std::string& returnJsonString) {
  Halden::Log::Debug(returnJsonString, HostApi::kOnShareCircleCompleted);
  Forward(HostApi::kOnShareCircleCompleted, returnJsonString);
}

void Response::OnAdCallback(const std::string& returnJsonString) {
  Halden::Log::Debug(returnJsonString, HostApi::kOnAdCallback);
  Forward(HostApi::kOnAdCallback, returnJsonString);
}

bool Response::ReceiveNodeMessage(std::string_view operation, const std::string& argument) {
  if (operation == HostApi::kOnTokenRefresh) {
    OnTokenRefresh(argument);
  } else if (operation == HostApi::kOnClickBack) {
    OnClickBack();
  } else if (operation == HostApi::kOnGetQRCode) {
    OnGetQRCode(argument);
  } else if (operation == HostApi::kOnShareCircleCompleted) {
    OnShareCircleCompleted(argument);
  } else if (operation == HostApi::kOnAdCallback) {
    OnAdCallback(argument);
  } else {
    return false;
  }
  return true;
}

}  // namespace coil
