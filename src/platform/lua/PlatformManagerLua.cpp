#include "bind/Bind.h"
#include "engine/webview/WebView.h"
#include "platform/PlatformManager.h"
#include "platform/lua/PlatformBindings.h"

namespace coil::Lua {

void BindPlatformManager(Script::Binder& b) {
  using M = PlatformManager;
  b.Class<M>("PlatformManager", "The door to the host app: the binding, app updates, permissions and web views.")
      .Static("GetInstance", &M::GetInstance, "The one instance, made on first use (with \"RUV/Response\").")
      .Field("sdktype", &M::sdktype, "Which binding CurPlatform makes (PlatformManager.SDKs).")
      .Method("Init", &M::Init,
              "Sets sdktype from a member name (exact case) or a number; logs a text that is neither.",
              Script::Params{"type"})
      .Property("CurPlatform", &M::CurPlatform,
                "The binding, made on first use; later sdktype changes do not change it.")
      .Method("UpdatePackage", &M::UpdatePackage, "UpdatePackage(url, version, shareurl): asks the host to update.",
              Script::Params{"url", "version", "shareurl"})
      .Method("IsRecrodPermission", &M::IsRecrodPermission, "Whether the host permits voice recording.")
      .Method("CreateWebView", &M::CreateWebView,
              "A new web view on the node \"WebView\", with insets 5, that hides when the user closes it.")
      .Property("PlatformSdkResponse", &M::PlatformSdkResponse, &M::SetPlatformSdkResponse,
                "A Response scripts may keep here; nothing else reads it.");
  b.Enum<M::SDKs>("PlatformManager.SDKs", "The host bindings.")
      .Value("and", M::SDKs::and_, "Android (AndPlatform).")
      .Value("ios", M::SDKs::ios, "iOS (IosPlatform).")
      .Value("iosjdz", M::SDKs::iosjdz, "iOS (IosPlatform).")
      .Value("andjdz", M::SDKs::andjdz, "Android (AndPlatform).");
}

}  // namespace coil::Lua
