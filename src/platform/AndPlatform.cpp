#include "platform/AndPlatform.h"

#include <stdexcept>

#include "platform/HostApi.h"
#include "platform/HostBridge.h"

namespace coil {
namespace {

template <class R = void, class... Args>
R Activity(const char* method, Args... args) {
  return HostBridge::CallStatic<R>(HostApi::kActivityClass, method, std::move(args)...);
}

template <class R = void, class... Args>
R Advert(const std::string& method, Args... args) {
  return HostBridge::CallStatic<R>(HostApi::kAdvertClass, method, std::move(args)...);
}

}  // namespace

AndPlatform::AndPlatform()
    : m_adMethodNameDic{{100, HostApi::kRegisterVideoAdRewardCallback}, {101, HostApi::kRegisterVideoAdCacheFinish},
                        {102, HostApi::kRegisterVideoAdLimited},        {103, HostApi::kRegisterVideoAdClose},
                        {104, HostApi::kRegisterVideoAdNoAd},           {105, HostApi::kRegisterVideoAdComplete},
                        {106, HostApi::kRegisterVideoAdonShow},         {107, HostApi::kRegisterVideoAdonBarClick}} {}

void AndPlatform::Init() { BasePlatform::Init(); }

void AndPlatform::StartGameFromApp() {
  BasePlatform::StartGameFromApp();
  const std::string json = Activity<std::string>(HostApi::kGetGameStartJson);
  InvokeCallback(HostApi::kOnAppLaunched, json);
}

void AndPlatform::BeforeEndGameToApp(const std::string& jsonString) {
  BasePlatform::BeforeEndGameToApp(jsonString);
  Activity(HostApi::kSetGameEndJson, jsonString);
}

void AndPlatform::EndGameToApp() {
  BasePlatform::EndGameToApp();
  Activity(HostApi::kEndGame);
}

void AndPlatform::ToRefreshToken() {
  BasePlatform::ToRefreshToken();
  Activity(HostApi::kRefreshToken, std::int32_t{0});
}

void AndPlatform::GetProtocolVersion() {
  BasePlatform::GetProtocolVersion();
  const std::string version = Activity<std::string>(HostApi::kGetProtocolVersion);
  InvokeCallback(HostApi::kOnGetProtocolVersion, version);
}

void AndPlatform::GameShareSystem(const std::string& funId, const std::string& btnId, const std::string& path,
                                  const std::string& data, bool param1) {
  BasePlatform::GameShareSystem(funId, btnId, path, data, param1);
}

void AndPlatform::GetQRCode(const std::string& data) { BasePlatform::GetQRCode(data); }

void AndPlatform::ShareCircle(const std::string& imgLink, bool channelType) {
  BasePlatform::ShareCircle(imgLink, channelType);
}

void AndPlatform::OpenGame(const std::string& gameType) { BasePlatform::OpenGame(gameType); }

void AndPlatform::PreLoadVedioAd() {
  BasePlatform::PreLoadVedioAd();
  Advert(HostApi::kPreLoadVideoAd);
}

bool AndPlatform::IsHasVideoAd() {
  BasePlatform::IsHasVideoAd();
  return Advert<bool>(HostApi::kIsHasVideoAd);
}

void AndPlatform::PlayVideoAd() {
  BasePlatform::PlayVideoAd();
  Advert(HostApi::kPlayVideoAd);
}

void AndPlatform::PlayVideoAdOnline() {
  BasePlatform::PlayVideoAdOnline();
  Advert(HostApi::kPlayVideoAdOnline);
}

void AndPlatform::RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers) {
  BasePlatform::RegisterVideoAdAllCallback(scriptHandlers);
  if (!scriptHandlers) return;
  for (int id : *scriptHandlers) {
    const auto found = m_adMethodNameDic.find(id);
    if (found == m_adMethodNameDic.end()) {
      throw std::out_of_range("AndPlatform.RegisterVideoAdAllCallback: no advert method for the id " +
                              std::to_string(id) + " (the ids are 100 to 107)");
    }
    if (!found->second.empty()) Advert(found->second, std::int32_t{id});
  }
}

void AndPlatform::ClickGameAdByPos(const std::string& pos) { BasePlatform::ClickGameAdByPos(pos); }

int AndPlatform::NativeBattery() {
  BasePlatform::NativeBattery();
  return Activity<std::int32_t>(HostApi::kNativeBattery);
}

std::string AndPlatform::NativeDeviceSignalStatus() {
  BasePlatform::NativeDeviceSignalStatus();
  return Activity<std::string>(HostApi::kNativeDeviceSignalStatus);
}

int AndPlatform::NativeDeviceSignalLevel() {
  BasePlatform::NativeDeviceSignalLevel();
  return Activity<std::int32_t>(HostApi::kNativeDeviceSignalLevel);
}

void AndPlatform::NativeDeviceVibrate(std::int64_t duration) { Activity(HostApi::kNativeDeviceVibrate, duration); }

}  // namespace coil
