#include "bind/Bind.h"
#include "platform/Response.h"
#include "platform/lua/PlatformBindings.h"

namespace coil::Lua {

void BindResponse(Script::Binder& b) {
  b.Class<Response>("Response", "The component on \"RUV/Response\" that the host app's messages reach.")
      .Base<Component>()
      .Method("OnTokenRefresh", &Response::OnTokenRefresh, "A new token; raises OnTokenRefresh (never logged).",
              Script::Params{"token"})
      .Method("OnClickBack", &Response::OnClickBack, "The back button; raises OnClickBack with an empty body.")
      .Method("OnGetQRCode", &Response::OnGetQRCode, "Raises OnGetQRCode with the JSON text.",
              Script::Params{"returnJsonString"})
      .Method("OnShareCircleCompleted", &Response::OnShareCircleCompleted,
              "Raises OnShareCircleCompleted with the JSON text.", Script::Params{"returnJsonString"})
      .Method("OnAdCallback", &Response::OnAdCallback, "Raises OnAdCallback with the JSON text.",
              Script::Params{"returnJsonString"});
}

}  // namespace coil::Lua
