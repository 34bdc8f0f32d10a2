#pragma once

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "events/SingletonBase.h"
#include "platform/BasePlatform.h"
#include "platform/Response.h"

namespace coil {

class WebView;

// The scripts' one door to the host app: chooses the binding (AndPlatform or
// IosPlatform) once, on first use of CurPlatform; offers the app-package
// update, the record-permission question and the in-app web view; and on
// construction makes sure the node "RUV/Response" with its Response
// component exists. Main thread only (GetInstance itself is thread-safe).
class PlatformManager : public SingletonBase<PlatformManager> {
public:
  // The host bindings; `and` is a C++ keyword, so the first member is
  // spelt and_ here (scripts see "and").
  enum class SDKs : int { and_ = 0, ios = 1, iosjdz = 2, andjdz = 3 };

  static constexpr const char* kModule = "PlatformManager";
  static constexpr const char* kWebViewNode = "WebView";

  SDKs sdktype = SDKs::and_;

  // Sets sdktype from a member name (exact case) or a number; logs and
  // keeps it when the text is neither.
  void Init(const std::string& type);
  // The binding, made (and its Init called) on first use; later changes of
  // sdktype do not change it.
  std::shared_ptr<BasePlatform> CurPlatform();

  // Asks the host's current activity to update the app package (UpdateApk
  // with url and version; shareurl is not passed on).
  void UpdatePackage(const std::string& url, const std::string& version, const std::string& shareurl);
  // The host's answer to whether voice recording is permitted, whatever sdktype says.
  bool IsRecrodPermission();
  // A new web view component on the node "WebView" (found anywhere, else
  // made), set up as described in docs/host-bridge.md.
  WebView* CreateWebView();

  // Settable by scripts; nothing else reads it.
  Response* PlatformSdkResponse() const { return m_platformSdkResponse.Get(); }
  void SetPlatformSdkResponse(Response* response) { m_platformSdkResponse = Handle<Response>(response); }

  // The member a name or number gives; false when there is none.
  static bool ParseSdk(const std::string& text, SDKs& out, std::string& error);

private:
  friend class SingletonBase<PlatformManager>;
  PlatformManager();

  std::shared_ptr<BasePlatform> m_curPlatform;
  Handle<Response> m_platformSdkResponse;
};

}  // namespace coil
