#include "platform/BasePlatform.h"

#include "diag/Log.h"

namespace coil {
namespace {

// The module of the missing-callback line, spelt as the host bindings' logs have it.
constexpr const char* kCallbackModule = "BasePlatfom";
constexpr const char* kCallbackNotFound = "SDK Callback Invoked not found  ";

}  // namespace

void BasePlatform::Register(const std::string& msgId, Callback callback) {
  m_registeredAction.try_emplace(msgId, std::move(callback));
}

void BasePlatform::UnRegister(const std::string& msgId) { m_registeredAction.erase(msgId); }

void BasePlatform::InvokeCallback(const std::string& msgId, const std::string& msgBody) {
  const auto found = m_registeredAction.find(msgId);
  if (found == m_registeredAction.end() || !found->second) {
    Halden::Log::Debug(std::string(kCallbackNotFound) + msgId, kCallbackModule);
    return;
  }
  // A copy, so that the callback may unregister or replace itself.
  const Callback callback = found->second;
  callback(msgBody);
}

void BasePlatform::OperationLine(std::string_view operation,
                                 std::initializer_list<std::pair<std::string_view, std::string>> arguments) {
  std::string line(operation);
  line += '(';
  bool first = true;
  for (const auto& [name, value] : arguments) {
    if (!first) line += ", ";
    first = false;
    line += name;
    line += '=';
    line += value;
  }
  line += ')';
  Halden::Log::Debug(line, kModule);
}

void BasePlatform::Init() { Halden::Log::Debug("init", kModule); }
void BasePlatform::StartGameFromApp() { OperationLine("StartGameFromApp"); }
void BasePlatform::BeforeEndGameToApp(const std::string& jsonString) {
  OperationLine("BeforeEndGameToApp", {{"jsonString", jsonString}});
}
void BasePlatform::EndGameToApp() { OperationLine("EndGameToApp"); }
void BasePlatform::ToRefreshToken() { OperationLine("ToRefreshToken"); }
void BasePlatform::GetProtocolVersion() { OperationLine("GetProtocolVersion"); }

void BasePlatform::GameShareSystem(const std::string& funId, const std::string& btnId, const std::string& path,
                                   const std::string& data, bool param1) {
  OperationLine("GameShareSystem",
                {{"funId", funId}, {"btnId", btnId}, {"path", path}, {"data", data}, {"param1", Text(param1)}});
}

void BasePlatform::GetQRCode(const std::string& data) { OperationLine("GetQRCode", {{"data", data}}); }
void BasePlatform::ShareCircle(const std::string& imgLink, bool channelType) {
  OperationLine("ShareCircle", {{"imgLink", imgLink}, {"channelType", Text(channelType)}});
}
void BasePlatform::OpenGame(const std::string& gameType) { OperationLine("OpenGame", {{"gameType", gameType}}); }
void BasePlatform::PreLoadVedioAd() { OperationLine("PreLoadVedioAd"); }

bool BasePlatform::IsHasVideoAd() {
  OperationLine("IsHasVideoAd");
  return false;
}

void BasePlatform::PlayVideoAd() { OperationLine("PlayVideoAd"); }
void BasePlatform::PlayVideoAdOnline() { OperationLine("PlayVideoAdOnline"); }

void BasePlatform::RegisterVideoAdAllCallback(const std::optional<std::vector<int>>& scriptHandlers) {
  std::string ids = scriptHandlers ? "[" : "none";
  if (scriptHandlers) {
    for (std::size_t i = 0; i < scriptHandlers->size(); ++i) {
      ids += (i == 0 ? "" : " ") + std::to_string((*scriptHandlers)[i]);
    }
    ids += "]";
  }
  OperationLine("RegisterVideoAdAllCallback", {{"scriptHandlers", ids}});
}

void BasePlatform::ClickGameAdByPos(const std::string& pos) { OperationLine("ClickGameAdByPos", {{"pos", pos}}); }

int BasePlatform::NativeBattery() {
  OperationLine("NativeBattery");
  return kDefaultBattery;
}

std::string BasePlatform::NativeDeviceSignalStatus() {
  OperationLine("NativeDeviceSignalStatus");
  return {};
}

int BasePlatform::NativeDeviceSignalLevel() {
  OperationLine("NativeDeviceSignalLevel");
  return kDefaultSignalLevel;
}

void BasePlatform::NativeDeviceVibrate(std::int64_t) {}

}  // namespace coil
