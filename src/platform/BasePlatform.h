#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coil {

// The scripts' side of the host app: the host operations (overridden by the
// Android and iOS bindings) and the callbacks that the host's messages reach
// by message id. The defaults here write one debug line under the module
// "BasePlatform" naming the operation and its arguments and answer fixed
// values; they are what IosPlatform does. Main thread only.
class BasePlatform {
public:
  using Callback = std::function<void(std::string)>;

  static constexpr const char* kModule = "BasePlatform";
  static constexpr int kDefaultBattery = 100;
  static constexpr int kDefaultSignalLevel = 4;

  BasePlatform() = default;
  virtual ~BasePlatform() = default;
  BasePlatform(const BasePlatform&) = delete;
  BasePlatform& operator=(const BasePlatform&) = delete;

  // Keeps the first callback of an id: a second one is ignored.
  void Register(const std::string& msgId, Callback callback);
  void UnRegister(const std::string& msgId);
  // Calls the callback of msgId with msgBody, or writes a debug line naming
  // the id (never the body) when there is none.
  void InvokeCallback(const std::string& msgId, const std::string& msgBody);
  const std::map<std::string, Callback>& registeredAction() const { return m_registeredAction; }

  virtual void Init();
  virtual void StartGameFromApp();
  virtual void BeforeEndGameToApp(const std::string& jsonString);
  virtual void EndGameToApp();
  virtual void ToRefreshToken();
  virtual void GetProtocolVersion();
  virtual void GameShareSystem(const std::string& funId, const std::string& btnId, const std::string& path,
                               const std::string& data, bool param1);
  virtual void GetQRCode(const std::string& data);
  virtual void ShareCircle(const std::string& imgLink, bool channelType);
  virtual void OpenGame(const std::string& gameType);
  virtual void PreLoadVedioAd();
  virtual bool IsHasVideoAd();
  virtual void PlayVideoAd();
  virtual void PlayVideoAdOnline();
  // Absent (nullopt) and empty are told apart, as the host bindings do.
  virtual void RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers);
  virtual void ClickGameAdByPos(const std::string& pos);
  virtual int NativeBattery();
  virtual std::string NativeDeviceSignalStatus();
  virtual int NativeDeviceSignalLevel();
  virtual void NativeDeviceVibrate(std::int64_t duration);

protected:
  // The debug line "Operation(name=value, ...)" under kModule.
  static void OperationLine(std::string_view operation,
                            std::initializer_list<std::pair<std::string_view, std::string>> arguments = {});
  static std::string Text(bool value) { return value ? "true" : "false"; }

private:
  std::map<std::string, Callback> m_registeredAction;
};

}  // namespace coil
