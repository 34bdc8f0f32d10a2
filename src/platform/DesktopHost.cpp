#include "platform/DesktopHost.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/AppPaths.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "platform/HostApi.h"

namespace coil {
namespace {

using Target = HostCall::Target;

// One host method: where it is, what it takes and what it answers.
struct HostMethod {
  Target target;
  const char* className;  // null for the activity's instance methods
  const char* name;
  std::vector<HostType> arguments;
  HostType result;
};

const std::vector<HostMethod>& Methods() {
  using T = HostType;
  const auto activity = [](const char* name, std::initializer_list<T> arguments, T result) {
    return HostMethod{Target::StaticMethod, HostApi::kActivityClass, name, arguments, result};
  };
  const auto advert = [](const char* name, std::initializer_list<T> arguments, T result) {
    return HostMethod{Target::StaticMethod, HostApi::kAdvertClass, name, arguments, result};
  };
  static const std::vector<HostMethod> methods = {
      activity(HostApi::kGetGameStartJson, {}, T::String),
      activity(HostApi::kSetGameEndJson, {T::String}, T::Void),
      activity(HostApi::kEndGame, {}, T::Void),
      activity(HostApi::kRefreshToken, {T::Int}, T::Void),
      activity(HostApi::kGetProtocolVersion, {}, T::String),
      activity(HostApi::kNativeBattery, {}, T::Int),
      activity(HostApi::kNativeDeviceSignalStatus, {}, T::String),
      activity(HostApi::kNativeDeviceSignalLevel, {}, T::Int),
      activity(HostApi::kNativeDeviceVibrate, {T::Long}, T::Void),
      advert(HostApi::kPreLoadVideoAd, {}, T::Void),
      advert(HostApi::kIsHasVideoAd, {}, T::Bool),
      advert(HostApi::kPlayVideoAd, {}, T::Void),
      advert(HostApi::kPlayVideoAdOnline, {}, T::Void),
      advert(HostApi::kRegisterVideoAdRewardCallback, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdCacheFinish, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdLimited, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdClose, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdNoAd, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdComplete, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdonShow, {T::Int}, T::Void),
      advert(HostApi::kRegisterVideoAdonBarClick, {T::Int}, T::Void),
      {Target::StaticMethod, HostApi::kPermissionClass, HostApi::kHasRecordPermission, {}, T::Bool},
      {Target::ActivityMethod, nullptr, HostApi::kUpdateApk, {T::String, T::String}, T::Void},
  };
  return methods;
}

std::string Signature(const std::vector<HostType>& types, HostType result) {
  std::string text = "(";
  for (std::size_t i = 0; i < types.size(); ++i) text += std::string(i == 0 ? "" : ", ") + HostTypeName(types[i]);
  return text + ") -> " + HostTypeName(result);
}

// The method the call names, checked against its types.
const HostMethod& Find(const HostCall& call) {
  for (const HostMethod& method : Methods()) {
    if (method.target != call.target || call.method != method.name) continue;
    if (method.className != nullptr && call.className != method.className) continue;
    std::vector<HostType> given;
    for (const HostValue& argument : call.arguments) given.push_back(TypeOf(argument));
    if (given != method.arguments || call.result != method.result) {
      throw HostCallError("the desktop host's " + call.Describe() + " is " +
                          Signature(method.arguments, method.result) + ", not " + Signature(given, call.result));
    }
    return method;
  }
  throw HostCallError("the desktop host has no method " + call.Describe());
}

}  // namespace

DesktopHost::DesktopHost(DesktopHostSettings settings) : m_settings(std::move(settings)) {
  const HostScript& script = m_settings.script;
  if (script.battery) m_battery = *script.battery;
  if (script.signalStatus) m_signalStatus = *script.signalStatus;
  if (script.signalLevel) m_signalLevel = *script.signalLevel;
  if (script.hasVideoAd) m_hasVideoAd = *script.hasVideoAd;
  if (script.recordPermission) m_recordPermission = *script.recordPermission;
  if (script.protocolVersion) m_protocolVersion = *script.protocolVersion;
  if (script.token) m_token = *script.token;
}

void DesktopHost::Start(Engine& engine) {
  for (const HostScriptRule& rule : m_settings.script.rules) {
    if (rule.frame != 0) engine.Messages().PostAtFrame({rule.node, rule.send, rule.body}, rule.frame);
  }
}

HostValue DesktopHost::Answer(const HostCall& call) {
  Find(call);
  HostValue answer = AnswerKnown(call);
  ApplyRules(call);
  return answer;
}

HostValue DesktopHost::AnswerKnown(const HostCall& call) {
  const std::string_view method = call.method;
  const auto text = [&](std::size_t i) { return std::get<std::string>(call.arguments[i]); };
  if (method == HostApi::kGetGameStartJson) {
    return m_settings.startRecord.empty() ? std::string(kEmptyStartRecord) : m_settings.startRecord;
  }
  if (method == HostApi::kSetGameEndJson) {
    Print("coil: game end record: " + text(0));
    WriteGameEnd(text(0));
  } else if (method == HostApi::kEndGame) {
    Print("coil: the game told the host app it ended");
    if (m_settings.endGame) m_settings.endGame();
  } else if (method == HostApi::kRefreshToken) {
    if (Engine* engine = Engine::Current()) {
      engine->Messages().PostAtFrame({HostApi::kResponseNode, HostApi::kOnTokenRefresh, m_token},
                                     engine->FrameCount() + 1);
    }
  } else if (method == HostApi::kUpdateApk) {
    Print("coil: the host app was asked to update the app package from " + text(0) + " (version " + text(1) + ")");
  } else if (method == HostApi::kGetProtocolVersion) {
    return m_protocolVersion;
  } else if (method == HostApi::kIsHasVideoAd) {
    return m_hasVideoAd;
  } else if (method == HostApi::kHasRecordPermission) {
    return m_recordPermission;
  } else if (method == HostApi::kNativeBattery) {
    return std::int32_t{m_battery};
  } else if (method == HostApi::kNativeDeviceSignalStatus) {
    return m_signalStatus;
  } else if (method == HostApi::kNativeDeviceSignalLevel) {
    return std::int32_t{m_signalLevel};
  }
  return {};
}

void DesktopHost::WriteGameEnd(const std::string& json) {
  const std::filesystem::path folder = AppPaths::PersistentDataPath();
  const std::filesystem::path file = folder / kGameEndFile;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) throw HostCallError("the desktop host cannot write the game end record to '" + file.string() + "'");
}

void DesktopHost::ApplyRules(const HostCall& call) {
  const std::string firstArgument = call.arguments.empty() ? std::string() : HostValueText(call.arguments[0]);
  for (const HostScriptRule& rule : m_settings.script.rules) {
    if (rule.after != call.method) continue;
    if (rule.argument && (call.arguments.empty() || *rule.argument != firstArgument)) continue;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
      EngineLog::Warning("DesktopHost: no engine to send '" + rule.send + "' to after " + call.method);
      continue;
    }
    engine->Messages().PostAtFrame({rule.node, rule.send, rule.body},
                                   engine->FrameCount() + static_cast<std::uint64_t>(rule.frames));
  }
}

void DesktopHost::Print(const std::string& line) const {
  if (m_settings.print) {
    m_settings.print(line);
    return;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace coil
