#include "bind/Bind.h"
#include "platform/AndPlatform.h"
#include "platform/BasePlatform.h"
#include "platform/IosPlatform.h"
#include "platform/lua/PlatformBindings.h"

namespace coil::Lua {

void BindBasePlatform(Script::Binder& b) {
  using P = BasePlatform;
  b.Class<P>("BasePlatform", "The host app's operations, and the callbacks its messages reach by message id.")
      .Method("Register", &P::Register, "Register(msgId, fn(body)): keeps the first callback of an id.",
              Script::Params{"msgId", "callback"})
      .Method("UnRegister", &P::UnRegister, "Removes the callback of an id.", Script::Params{"msgId"})
      .Method("InvokeCallback", &P::InvokeCallback, "Calls the callback of an id with a body, as a host message does.",
              Script::Params{"msgId", "msgBody"})
      .Property("registeredAction", &P::registeredAction, "The callbacks by message id (read-only).")
      .Method("Init", &P::Init, "Writes \"init\" to the debug log.")
      .Method("StartGameFromApp", &P::StartGameFromApp, "Android: raises OnAppLaunched with the host's start record.")
      .Method("BeforeEndGameToApp", &P::BeforeEndGameToApp, "Android: hands the host the game's end record (JSON).",
              Script::Params{"jsonString"})
      .Method("EndGameToApp", &P::EndGameToApp, "Android: tells the host the game ended.")
      .Method("ToRefreshToken", &P::ToRefreshToken, "Android: asks for a new token, which comes as OnTokenRefresh.")
      .Method("GetProtocolVersion", &P::GetProtocolVersion, "Android: raises OnGetProtocolVersion with the host's.")
      .Method("GameShareSystem", &P::GameShareSystem, "GameShareSystem(funId, btnId, path, data, param1): logs only.",
              Script::Params{"funId", "btnId", "path", "data", "param1"})
      .Method("GetQRCode", &P::GetQRCode, "Logs only; the host answers with OnGetQRCode.", Script::Params{"data"})
      .Method("ShareCircle", &P::ShareCircle, "ShareCircle(imgLink, channelType): logs only.",
              Script::Params{"imgLink", "channelType"})
      .Method("OpenGame", &P::OpenGame, "Logs only.", Script::Params{"gameType"})
      .Method("PreLoadVedioAd", &P::PreLoadVedioAd, "Android: asks the host to load a video advert.")
      .Method("IsHasVideoAd", &P::IsHasVideoAd, "Whether a video advert is ready (false off Android).")
      .Method("PlayVideoAd", &P::PlayVideoAd, "Android: plays a video advert.")
      .Method("PlayVideoAdOnline", &P::PlayVideoAdOnline, "Android: plays an online video advert.")
      .Method("RegisterVideoAdAllCallback", &P::RegisterVideoAdAllCallback,
              "Android: registers advert event ids (100 to 107) with the host; events come as OnAdCallback.",
              Script::Params{"scriptHandlers"})
      .Method("ClickGameAdByPos", &P::ClickGameAdByPos, "Logs only.", Script::Params{"pos"})
      .Method("NativeBattery", &P::NativeBattery, "The battery reading (100 by default, 0 on iOS).")
      .Method("NativeDeviceSignalStatus", &P::NativeDeviceSignalStatus, "The network kind (\"Wifi\" on iOS).")
      .Method("NativeDeviceSignalLevel", &P::NativeDeviceSignalLevel, "The signal level (4 by default, 0 on iOS).")
      .Method("NativeDeviceVibrate", &P::NativeDeviceVibrate, "Android: vibrates for a duration (64-bit).",
              Script::Params{"duration"});
  b.Class<AndPlatform>("AndPlatform", "The Android binding: host operations call the host app's classes.")
      .Base<P>()
      .Property("adMethodNameDic", &AndPlatform::adMethodNameDic,
                "Advert event id to the host's registration method (read-only).");
  b.Class<IosPlatform>("IosPlatform", "The iOS binding: every operation only logs and answers fixed values.")
      .Base<P>();
}

}  // namespace coil::Lua
