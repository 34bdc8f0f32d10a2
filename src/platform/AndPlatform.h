#pragma once

#include <map>
#include <string>

#include "platform/BasePlatform.h"

namespace coil {

// The Android binding: each host operation writes its base line and then
// calls a static method of the host app's activity or advert class through
// the installed HostBridge. Host calls are synchronous; a failing one throws
// HostCallError out of the operation.
class AndPlatform : public BasePlatform {
public:
  AndPlatform();

  // Advert event id (100 to 107) to the advert class's registration method.
  const std::map<int, std::string>& adMethodNameDic() const { return m_adMethodNameDic; }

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
  // Registers each id with the host in order; an id without a method throws
  // std::out_of_range, after the ids before it were registered.
  void RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers) override;
  void ClickGameAdByPos(const std::string& pos) override;
  int NativeBattery() override;
  std::string NativeDeviceSignalStatus() override;
  int NativeDeviceSignalLevel() override;
  // Passes the duration on as a long, without a debug line.
  void NativeDeviceVibrate(std::int64_t duration) override;

private:
  std::map<int, std::string> m_adMethodNameDic;
};

}  // namespace coil
