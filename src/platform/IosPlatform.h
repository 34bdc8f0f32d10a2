#pragma once

#include "platform/BasePlatform.h"

namespace coil {

// The iOS binding: the host integration is inert there. Every operation
// writes its base line only and answers fixed values: no video advert,
// battery 0, signal "Wifi" at level 0; vibration does nothing.
class IosPlatform : public BasePlatform {
public:
  static constexpr int kBattery = 0;
  static constexpr const char* kSignalStatus = "Wifi";
  static constexpr int kSignalLevel = 0;

  void Init() override;
  void StartGameFromApp() override;
  void BeforeEndGameToApp(const std::string& jsonString) override;
  void EndGameToApp() override;
  void ToRefreshToken() override;
  void GetProtocolVersion() override;
  void GameShareSystem(const std::string& funId, const std::string& btnId, const std::string& path,
                       const std::string& data, bool param1) override;
  void GetQRCode(const std::string& data) override;
  void ShareCircle(const std::string& imgLink, bool channelType) override;
  void OpenGame(const std::string& gameType) override;
  void PreLoadVedioAd() override;
  bool IsHasVideoAd() override;
  void PlayVideoAd() override;
  void PlayVideoAdOnline() override;
  void RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers) override;
  void ClickGameAdByPos(const std::string& pos) override;
  int NativeBattery() override;
  std::string NativeDeviceSignalStatus() override;
  int NativeDeviceSignalLevel() override;
  void NativeDeviceVibrate(std::int64_t duration) override;
};

}  // namespace coil
