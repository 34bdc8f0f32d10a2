#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/HostScript.h"
#include "platform/RecordingHost.h"

namespace coil {

class Engine;

// What the desktop host starts from: the start record it hands the game, its
// script, and what it does for the game's end.
struct DesktopHostSettings {
  // Answered to getGameStartJson; "{}" when empty.
  std::string startRecord;
  HostScript script;
  // Called for endGame (the coil executable ends its run there).
  std::function<void()> endGame;
  // Prints one line for the user; standard output when unset.
  std::function<void(const std::string&)> print;
};

// The host app of a desktop coil: it knows every host method the bridge
// calls (with its argument and result types, so a call that does not fit is
// a HostCallError as on a device), keeps every call (RecordingHost), and
// answers them as a host app would:
//
//   getGameStartJson     the start record
//   setGameEndJson       printed, and written to gameEnd.json in the
//                        persistent data folder
//   endGame              printed; the endGame setting runs
//   refreshToken         OnTokenRefresh with the token, on the next frame
//   getProtocolVersion, isHasVideoAd, HasRecordPermission, nativeBattery,
//   nativeDeviceSignalStatus, nativeDeviceSignalLevel
//                        the settable values (defaults below, the script's
//                        values, the setters)
//   everything else      nothing
//
// After answering, every rule of the script whose "after" names the method
// (and whose "argument", when given, matches the first argument) sends its
// message to its node on a later frame. Timed rules are sent from Start.
// The token is never printed. Main thread only.
class DesktopHost : public RecordingHost {
public:
  static constexpr const char* kGameEndFile = "gameEnd.json";
  static constexpr const char* kEmptyStartRecord = "{}";
  static constexpr int kDefaultBattery = 100;
  static constexpr const char* kDefaultSignalStatus = "Wifi";
  static constexpr int kDefaultSignalLevel = 4;
  static constexpr const char* kDefaultProtocolVersion = "1.0";
  static constexpr const char* kDefaultToken = "desktop-token";

  explicit DesktopHost(DesktopHostSettings settings);

  // Posts the script's timed rules to the engine's node messages.
  void Start(Engine& engine);

  void SetBattery(int value) { m_battery = value; }
  void SetSignalStatus(std::string value) { m_signalStatus = std::move(value); }
  void SetSignalLevel(int value) { m_signalLevel = value; }
  void SetHasVideoAd(bool value) { m_hasVideoAd = value; }
  void SetRecordPermission(bool value) { m_recordPermission = value; }
  void SetProtocolVersion(std::string value) { m_protocolVersion = std::move(value); }
  void SetToken(std::string value) { m_token = std::move(value); }

protected:
  HostValue Answer(const HostCall& call) override;

private:
  HostValue AnswerKnown(const HostCall& call);
  void WriteGameEnd(const std::string& json);
  void ApplyRules(const HostCall& call);
  void Print(const std::string& line) const;

  DesktopHostSettings m_settings;
  int m_battery = kDefaultBattery;
  std::string m_signalStatus = kDefaultSignalStatus;
  int m_signalLevel = kDefaultSignalLevel;
  bool m_hasVideoAd = true;
  bool m_recordPermission = true;
  std::string m_protocolVersion = kDefaultProtocolVersion;
  std::string m_token = kDefaultToken;
};

}  // namespace coil
