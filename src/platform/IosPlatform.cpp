/*
 * Passes every operation except vibration to the same-named BasePlatform method and adds no host
 * call of its own. The calls name BasePlatform explicitly, because an unqualified call would
 * dispatch back to the override and recurse without end. The questions that return a value run the
 * base method too, then answer with a constant. PlatformManager::CurPlatform makes this binding
 * when sdktype is ios or iosjdz and calls Init on it once.
 */
#include "platform/IosPlatform.h"

namespace coil {

void IosPlatform::Init() { BasePlatform::Init(); }
void IosPlatform::StartGameFromApp() { BasePlatform::StartGameFromApp(); }
void IosPlatform::BeforeEndGameToApp(const std::string& jsonString) { BasePlatform::BeforeEndGameToApp(jsonString); }
void IosPlatform::EndGameToApp() { BasePlatform::EndGameToApp(); }
void IosPlatform::ToRefreshToken() { BasePlatform::ToRefreshToken(); }
void IosPlatform::GetProtocolVersion() { BasePlatform::GetProtocolVersion(); }

void IosPlatform::GameShareSystem(const std::string& funId, const std::string& btnId, const std::string& path,
                                  const std::string& data, bool param1) {
  BasePlatform::GameShareSystem(funId, btnId, path, data, param1);
}

void IosPlatform::GetQRCode(const std::string& data) { BasePlatform::GetQRCode(data); }
void IosPlatform::ShareCircle(const std::string& imgLink, bool channelType) {
  BasePlatform::ShareCircle(imgLink, channelType);
}
void IosPlatform::OpenGame(const std::string& gameType) { BasePlatform::OpenGame(gameType); }
void IosPlatform::PreLoadVedioAd() { BasePlatform::PreLoadVedioAd(); }

bool IosPlatform::IsHasVideoAd() {
  // The base method's answer is dropped: the result here is false whatever it returns.
  BasePlatform::IsHasVideoAd();
  return false;
}

void IosPlatform::PlayVideoAd() { BasePlatform::PlayVideoAd(); }
void IosPlatform::PlayVideoAdOnline() { BasePlatform::PlayVideoAdOnline(); }
void IosPlatform::RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers) {
  BasePlatform::RegisterVideoAdAllCallback(scriptHandlers);
}
void IosPlatform::ClickGameAdByPos(const std::string& pos) { BasePlatform::ClickGameAdByPos(pos); }

int IosPlatform::NativeBattery() {
  BasePlatform::NativeBattery();
  return kBattery;
}

std::string IosPlatform::NativeDeviceSignalStatus() {
  BasePlatform::NativeDeviceSignalStatus();
  return kSignalStatus;
}

int IosPlatform::NativeDeviceSignalLevel() {
  BasePlatform::NativeDeviceSignalLevel();
  return kSignalLevel;
}

// The duration is left unnamed because nothing uses it.
void IosPlatform::NativeDeviceVibrate(std::int64_t) {}

}  // namespace coil
